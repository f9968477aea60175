#include "markbench/shell/Main.h"
#include "markbench/shell/CommandLine.h"
#include "markbench/shell/ProgramIdentity.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    applyProgramIdentity();
    const platform::CommandLine commandLine = parseMarkbenchCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    return Main(app, commandLine.positional);
}
