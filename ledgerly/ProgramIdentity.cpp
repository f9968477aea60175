// SPDX-License-Identifier: MIT
#include "ledgerly/ProgramIdentity.h"

#include "ledgerly/WindowMessages.h"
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
        Q_INIT_RESOURCE(ledgerly_icon);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace ledgerly {

QIcon programIcon()
{
    registerIconResources();
    return platform::iconFromResourceFolder(QStringLiteral(":/icons/") + kDesktopId);
}

void nameProgram()
{
    QApplication::setApplicationName(QString::fromUtf16(kProgramTitle));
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

} // namespace ledgerly
