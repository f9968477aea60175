// SPDX-License-Identifier: MIT
#include "platform/desktop/ScreenBounds.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

// Keeps top-level windows within their screen: an application-wide event filter sees each Show
// event, has fitInside place the window's frame within the available area and moves the window
// there. The size is limited before the position, because the clamps need a frame no larger than
// the area; otherwise their lower bound would exceed the upper one.
QRect fitInside(const QRect &frame, const QRect &area)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a frame 800
    // wide may start at 1120 at most.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}

namespace {

// Show events reach the filter before the window is mapped, so the window
// appears in its fitted place without a visible jump.
class ScreenBoundsFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            fit(*static_cast<QWidget *>(watched));
        // The event is only watched, so the widget still receives it.
        return false;
    }

private:
    static void fit(QWidget &window)
    {
        if (!window.isWindow() || window.windowType() == Qt::Popup ||
            window.windowType() == Qt::ToolTip || window.isMaximized() || window.isFullScreen())
            return;
        const QScreen *screen = window.screen();
        if (!screen)
            return;
        const QRect frame = window.frameGeometry();
        const QRect fitted = fitInside(frame, screen->availableGeometry());
        if (fitted == frame)
            return;
        // The frame's margins stay what the window manager gives them.
        const QRect inner = window.geometry();
        window.setGeometry(fitted.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                           inner.right() - frame.right(),
                                           inner.bottom() - frame.bottom()));
    }
};

} // namespace

void keepWindowsOnScreen()
{
    // The pointer goes null when qApp deletes the filter, so a repeated call adds no second filter
    // but a new application can get its own.
    static QPointer<ScreenBoundsFilter> installed;
    if (installed)
        return;
    installed = new ScreenBoundsFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace platform
