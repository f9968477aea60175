#include "markbench/shell/CommandLine.h"
#include "markbench/shell/Main.h"
#include "markbench/shell/ProgramIdentity.h"
#include "markbench/tools/ToolsMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    markbench::applyProgramIdentity();
    const platform::CommandLine commandLine =
        markbench::parseMarkbenchCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    // The shell knows the page tools only through their Tools menu rows.
    return markbench::Main(app, markbench::toolsMenu(), commandLine.positional);
}
