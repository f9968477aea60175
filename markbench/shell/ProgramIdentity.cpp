#include "markbench/shell/ProgramIdentity.h"

#include "markbench/shell/Artwork.h"
#include "platform/CommandLine.h"

#include <QApplication>

namespace markbench {

void applyProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Markwright Studio"));
    QApplication::setApplicationVersion(platform::programVersion());
    QGuiApplication::setDesktopFileName(kDesktopId);
    QApplication::setWindowIcon(workbenchIcon());
}

} // namespace markbench
