#pragma once

#include <QString>

namespace markbench {

// The name the desktop knows the program by: its desktop entry and its icon
// in the icon theme.
inline const QString kDesktopId = QStringLiteral("example.inkhold.Markbench");

// The program's name, version and desktop entry; needs no application object.
void nameProgram();
// Those and the window icon.
void applyProgramIdentity();

} // namespace markbench
