// SPDX-License-Identifier: MIT
#include "markbench/shell/StatusBar1.h"

#include "platform/desktop/LockKeys.h"
#include "platform/desktop/Twips.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace markbench {

// Builds a row of four sunken labels and refreshes them from a timer. The order of the labels
// matters, since refresh() finds the date, time and lock panels by index. The last call fills them
// at once, so the bar is not without date and time until the first tick.
StatusBar1::StatusBar1(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // At 96 dots an inch a pixel is 15 twips, so 330 twips come to 22 pixels.
    setFixedHeight(platform::twipsToPixelsY(330));
    const int widths[4] = {1852, 1852, 1058, 1058};
    const char *names[4] = {"Date", "Time", "Caps Lock", "Num Lock"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(platform::twipsToPixelsX(widths[i]));
        label->setAccessibleName(QString::fromLatin1(names[i]));
        addWidget(label);
        panels_[i] = label;
    }
    // The lock captions are set once; refresh() shows the state by enabling or greying the label.
    panels_[2]->setText(QStringLiteral("CAPS"));
    panels_[3]->setText(QStringLiteral("NUM"));
    // Lock keys change without any event reaching a window, so the bar polls.
    timer_ = new QTimer(this);
    // Four looks a second show a lock key's change within about a quarter of a second.
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &StatusBar1::refresh);
    timer_->start();
    refresh();
}

void StatusBar1::refresh()
{
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    panels_[0]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    panels_[1]->setText(locale.toString(now.time(), QLocale::ShortFormat));
    // An unknown lock state shows greyed, as an off one does.
    panels_[2]->setEnabled(platform::capsLockOn().value_or(false));
    panels_[3]->setEnabled(platform::numLockOn().value_or(false));
}

} // namespace markbench
