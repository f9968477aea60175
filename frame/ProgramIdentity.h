// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace frame {

// The name the desktop knows the program by: its desktop entry and its icon
// in the icon theme.
inline const QString kDesktopId = QStringLiteral("example.inkhold.Frame");

// The icon of every window, the drawing installed into the icon theme.
QIcon programIcon();
// The program's name, version and desktop entry; needs no application object.
void nameProgram();
// Those and the window icon.
void applyProgramIdentity();

} // namespace frame
