// SPDX-License-Identifier: MIT
#include "frame/ProgramIdentity.h"

#include "platform/core/CommandLine.h"
#include "platform/desktop/FormFontFallback.h"
#include "platform/desktop/ProgramIcon.h"
#include "platform/desktop/ScreenBounds.h"

#include <QApplication>

// The icons live in a static library, whose resource registration the linker
// would drop unless something calls it.
static void registerIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(frame_icon);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace frame {

QIcon programIcon()
{
    registerIconResources();
    return platform::iconFromResourceFolder(QStringLiteral(":/icons/") + kDesktopId);
}

void nameProgram()
{
    // Window managers put a title on a window whose caption is empty; let it
    // be the program's name rather than the executable's.
    QApplication::setApplicationName(QStringLiteral("Paneweaver"));
    QApplication::setApplicationVersion(platform::programVersion());
    QGuiApplication::setDesktopFileName(kDesktopId);
}

void applyProgramIdentity()
{
    platform::keepWindowsOnScreen();
    platform::loadFormFontFallback();
    nameProgram();
    QApplication::setWindowIcon(programIcon());
}

} // namespace frame
