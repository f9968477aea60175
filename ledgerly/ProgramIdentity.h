// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace ledgerly {

// The name the desktop knows the program by: its desktop entry and its icon
// in the icon theme.
inline const QString kDesktopId = QStringLiteral("example.inkhold.Ledgerly");

// The window's icon, the drawing installed into the icon theme.
QIcon programIcon();
// The program's name, version and desktop entry; needs no application object.
void nameProgram();
// Those and the window icon.
void applyProgramIdentity();

} // namespace ledgerly
