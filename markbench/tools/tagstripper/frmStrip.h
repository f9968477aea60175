// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace markbench {

class Workbench;

// The Tag Stripper dialog: names an HTML file and puts the file's text without
// its tags into a new document window.
class frmStrip : public QDialog
{
    Q_OBJECT
public:
    explicit frmStrip(Workbench &workbench);

    QLabel *Label1 = nullptr;
    QLabel *picture = nullptr;
    QLineEdit *txtInput = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdStrip = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void browse();
    void strip();

    Workbench &workbench_;
};

} // namespace markbench
