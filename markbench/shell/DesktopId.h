// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// The name the desktop knows the program by: its desktop entry and its icon
// in the icon theme.
inline const QString kDesktopId = QStringLiteral("example.inkhold.Markbench");

} // namespace markbench
