// SPDX-License-Identifier: MIT
#include "markbench/shell/NewWindowPlace.h"

namespace markbench {

// Cascades new document windows down and to the right, starting again at the corner when the next
// step would leave the area.
QRect newDocumentPlace(const QSize &area, int titleBarHeight, const std::optional<QPoint> &previous)
{
    const QRect place(QPoint(), area * 2 / 3);
    if (!previous)
        return place;
    // In a 900 by 600 area the window is 600 by 400; with a 30 pixel title bar, 180,180 still
    // fits, but 210,210 would end at 610, below the area.
    const QRect next = place.translated(*previous + QPoint(titleBarHeight, titleBarHeight));
    return QRect(QPoint(), area).contains(next) ? next : place;
}

} // namespace markbench
