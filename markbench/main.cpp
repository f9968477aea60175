// SPDX-License-Identifier: MIT
#include "markbench/shell/Main.h"
#include "markbench/shell/CommandLine.h"
#include "markbench/shell/ProgramIdentity.h"
#include "markbench/tools/ToolsMenu.h"

#include <QApplication>

int main(int argc, char **argv)
{
    markbench::nameProgram();
    // The command line is answered, or refused, before the application
    // object, which needs a display; Qt's own options are left to it.
    if (const platform::CommandLine early = markbench::parseMarkbenchCommandLine(
            platform::withoutQtOptions(platform::rawArguments(argc, argv)));
        early.exitNow)
        return platform::finishCommandLine(early);
    QApplication app(argc, argv);
    markbench::applyProgramIdentity();
    const platform::CommandLine commandLine = markbench::parseMarkbenchCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    // The shell knows the page tools only through their Tools menu rows.
    // Names whose bytes are not UTF-8 are lost once they are text; they are
    // told apart while the bytes are at hand.
    return markbench::Main(app, markbench::toolsMenu(),
                           markbench::commandLineFiles(commandLine.positional,
                                                       platform::undecodableArguments(argc, argv)));
}
