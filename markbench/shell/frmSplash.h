// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace markbench {

// The splash window, which is also the About box: closes itself after three
// seconds or on Ok.
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QRadioButton *ftrap = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// Shows the About box modally.
void showAbout(QWidget *parent);

} // namespace markbench
