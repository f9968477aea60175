// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace markbench {

class PictureButton;
class Workbench;

// The Duplicate Tag Finder dialog: two HTML files, how their tags are
// compared and which reports are written into new document windows.
class frmDupe : public QDialog
{
    Q_OBJECT
public:
    explicit frmDupe(Workbench &workbench);

    QLabel *Label1 = nullptr;
    QLabel *lblFile1 = nullptr;
    QLineEdit *txtFile1 = nullptr;
    QLabel *lblFile2 = nullptr;
    QLineEdit *txtFile2 = nullptr;
    std::array<PictureButton *, 2> imgbrowse{};
    // The normal and the pressed picture of the browse buttons, never shown.
    QLabel *pic1 = nullptr;
    QLabel *pic2 = nullptr;
    QGroupBox *fraCompare = nullptr;
    std::array<QRadioButton *, 2> optCompare{}; // 0 entire tag, 1 a parameter
    QComboBox *cboParam = nullptr;
    QGroupBox *fraOutput = nullptr;
    QCheckBox *chkDupe = nullptr;
    QCheckBox *chkSearch = nullptr;
    std::array<QRadioButton *, 2> optSearch{}; // 0 file 1, 1 file 2
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Ok and Cancel do nothing while a run lets the event loop run.
    bool running() const { return running_; }

protected:
    void reject() override;

private:
    void browse(int index);
    void run();

    Workbench &workbench_;
    bool running_ = false;
};

} // namespace markbench
