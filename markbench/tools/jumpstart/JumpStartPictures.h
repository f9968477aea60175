// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QSize>

namespace markbench {

// The Jump Start dialog's own pictures, drawn here so they scale with the
// screen: its icon and the raised and pressed looks of its browse buttons.
QPixmap paintJumpStartIcon(QSize size);
QPixmap paintBrowseLook(QSize size, bool pressed);

} // namespace markbench
