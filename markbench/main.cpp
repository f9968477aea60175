#include "markbench/shell/Main.h"
#include "markbench/shell/CommandLine.h"
#include "markbench/shell/ProgramIdentity.h"
#include "markbench/tools/ToolsMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    markbench::nameProgram();
    // --help and --version are answered before the application object, which
    // needs a display; anything else (Qt's own options too) waits for it.
    if (const platform::CommandLine early =
            markbench::parseMarkbenchCommandLine(platform::rawArguments(argc, argv));
        early.exitNow && early.exitCode == 0)
        return platform::finishCommandLine(early);
    QApplication app(argc, argv);
    markbench::applyProgramIdentity();
    const platform::CommandLine commandLine = markbench::parseMarkbenchCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    // The shell knows the page tools only through their Tools menu rows.
    return markbench::Main(app, markbench::toolsMenu(), commandLine.positional);
}
