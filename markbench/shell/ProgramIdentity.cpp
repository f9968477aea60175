// SPDX-License-Identifier: MIT
#include "markbench/shell/ProgramIdentity.h"

#include "markbench/shell/Artwork.h"
#include "platform/core/CommandLine.h"
#include "platform/desktop/FormFontFallback.h"
#include "platform/desktop/ScreenBounds.h"

#include <QApplication>

namespace markbench {

// Sets what Qt and the desktop know the program by. nameProgram uses only static setters;
// applyProgramIdentity calls it too, after the screen bounds and font fallback are in place, and
// sets the icon last.
void nameProgram()
{
    QApplication::setApplicationName(QStringLiteral("Markwright Studio"));
    QApplication::setApplicationVersion(platform::programVersion());
    QGuiApplication::setDesktopFileName(kDesktopId);
}

void applyProgramIdentity()
{
    platform::keepWindowsOnScreen();
    platform::loadFormFontFallback();
    nameProgram();
    QApplication::setWindowIcon(workbenchIcon());
}

} // namespace markbench
