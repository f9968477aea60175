// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace platform {

// Where a window whose frame is `frame` lies wholly inside `area`: moved in
// first, and shrunk only where it is still larger than the area.
QRect fitInside(const QRect &frame, const QRect &area);

// From now on every top-level window of the program is kept inside the
// available area of its screen whenever it is shown, wherever its stored or
// fixed place would have put it.
void keepWindowsOnScreen();

} // namespace platform
