// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace markbench {

class DocumentHost;
struct FindState;

// The Find dialog: modeless, one per main window, alive from its first use
// until Cancel. It edits the main window's find state and searches the active
// document.
class frmFind : public QDialog
{
    Q_OBJECT
public:
    // Search > Find...: fills the dialog from the document's selection or the
    // last search text and shows it, loading it first when needed.
    static void showFor(DocumentHost &host);
    // The open dialog of this main window, or nullptr.
    static frmFind *of(const QWidget &main);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *chkCase = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 2> optDirection{}; // 0 up, 1 down
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdcancel = nullptr;

protected:
    void reject() override;

private:
    explicit frmFind(DocumentHost &host);
    FindState &state() const;
    void find();

    DocumentHost &host_;
    bool unloaded_ = false;
};

} // namespace markbench
