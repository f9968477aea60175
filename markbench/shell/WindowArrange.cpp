// SPDX-License-Identifier: MIT
#include "markbench/shell/WindowArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace markbench {

namespace {

// Places the windows of an MDI area by setting their geometry directly. Tiling takes the visible
// windows that are not minimized and icon arranging the minimized ones, both in creation order, so
// a window's place does not depend on which one is active.
QList<QMdiSubWindow *> shownWindows(const QMdiArea &area, bool minimized)
{
    QList<QMdiSubWindow *> windows;
    const auto all = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : all) {
        if (window->isVisible() && window->isMinimized() == minimized)
            windows.append(window);
    }
    return windows;
}

// Splits the area's inner extent into equal bands; the remainder of the
// division is spread so the bands fill it exactly.
void tile(QMdiArea &area, Qt::Orientation bands)
{
    const QList<QMdiSubWindow *> windows = shownWindows(area, false);
    const auto count = windows.size();
    const QRect inner = area.viewport()->rect();
    // The orientation is the direction in which the bands follow one another, so Qt::Vertical cuts
    // up the height.
    const int extent = bands == Qt::Vertical ? inner.height() : inner.width();
    for (qsizetype i = 0; i < count; ++i) {
        // An extent of 100 for three windows gives edges 0, 33, 66 and 100, so bands of 33, 33 and
        // 34 without gaps.
        const int from = int(extent * i / count);
        const int to = int(extent * (i + 1) / count);
        QMdiSubWindow *window = windows[i];
        // Leaves the maximized state first, so that the band is set as the geometry of a normal
        // window.
        if (window->isMaximized())
            window->showNormal();
        if (bands == Qt::Vertical)
            window->setGeometry(inner.left(), inner.top() + from, inner.width(), to - from);
        else
            window->setGeometry(inner.left() + from, inner.top(), to - from, inner.height());
    }
}

} // namespace

void tileHorizontally(QMdiArea &area)
{
    tile(area, Qt::Vertical);
}

void tileVertically(QMdiArea &area)
{
    tile(area, Qt::Horizontal);
}

void arrangeIcons(QMdiArea &area)
{
    const QRect inner = area.viewport()->rect();
    int x = inner.left();
    // QRect::bottom() is the last row inside, so one is added to get the edge the icons stand on.
    int bottom = inner.bottom() + 1;
    int rowHeight = 0;
    const QList<QMdiSubWindow *> icons = shownWindows(area, true);
    for (QMdiSubWindow *icon : icons) {
        const QSize size = icon->size();
        // The first icon of a row stays there even if it is wider than the area; otherwise it
        // would leave an empty row behind.
        if (x > inner.left() && x + size.width() > inner.right() + 1) {
            x = inner.left();
            // The next row starts above the tallest icon of the finished one.
            bottom -= rowHeight;
            rowHeight = 0;
        }
        icon->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

} // namespace markbench
