// SPDX-License-Identifier: MIT
#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

namespace markbench {

// Four panels (date, time, CAPS, NUM) that the bar keeps current itself.
class StatusBar1 : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar1(QWidget *parent = nullptr);

    QLabel *panel(int index) const { return panels_[index]; }
    void refresh();

private:
    QLabel *panels_[4] = {};
    QTimer *timer_ = nullptr;
};

} // namespace markbench
