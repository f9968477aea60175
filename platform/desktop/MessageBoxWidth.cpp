// SPDX-License-Identifier: MIT
#include "platform/desktop/MessageBoxWidth.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>

namespace platform {

namespace {

// The window's icon and close, minimize and maximize buttons, each about as
// wide as the bar is high.
constexpr int kTitleBarButtons = 4;

} // namespace

int titleBarWidth(const QWidget &window)
{
    // Title bars draw in the desktop's title font, not the window's.
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int barHeight = qMax(
        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), metrics.height());
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtons * barHeight;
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

void makeRoomForTitle(QInputDialog &box)
{
    // Its layout fixes its size; asking for its size hint makes the layout.
    box.minimumSizeHint();
    if (QLayout *layout = box.layout())
        layout->addItem(
            new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

} // namespace platform
