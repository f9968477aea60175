#include "platform/MessageBoxWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QStyle>

namespace platform {

namespace {

// The window's icon and close, minimize and maximize buttons, each about as
// wide as the bar is high.
constexpr int kTitleBarButtons = 4;

} // namespace

int titleBarWidth(const QMessageBox &box)
{
    // Title bars draw in the desktop's font, not the box's.
    const QFontMetrics metrics(QApplication::font());
    const int barHeight =
        qMax(box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box), metrics.height());
    return metrics.horizontalAdvance(box.windowTitle()) + kTitleBarButtons * barHeight;
}

void makeRoomForTitle(QMessageBox &box)
{
    // The box fixes its own size from its layout when shown, so the room goes
    // into the layout as a spacer across its full width.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform
