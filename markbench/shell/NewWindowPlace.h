// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace markbench {

// Where a new document window opens inside an MDI area of the given size:
// two thirds of the area, one title bar's height below and to the right of
// the window opened before it, and back at the top-left corner when it would
// no longer fit.
QRect newDocumentPlace(const QSize &area, int titleBarHeight,
                       const std::optional<QPoint> &previous);

} // namespace markbench
