// SPDX-License-Identifier: MIT
#pragma once

class QMdiArea;

namespace markbench {

// Arrangements of the document windows in the main window's inner area that the
// area does not offer itself (its own tiling is a grid).
// One above the other, each as wide as the area.
void tileHorizontally(QMdiArea &area);
// Side by side, each as high as the area.
void tileVertically(QMdiArea &area);
// Minimized windows lined up from the bottom left, row above row.
void arrangeIcons(QMdiArea &area);

} // namespace markbench
