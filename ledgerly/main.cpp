// SPDX-License-Identifier: MIT
#include "ledgerly/CommandLine.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/frmSimpleExport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ledgerly::nameProgram();
    // The command line is answered, or refused, before the application
    // object, which needs a display; Qt's own options are left to it.
    if (const platform::CommandLine early = ledgerly::parseLedgerlyCommandLine(
            platform::withoutQtOptions(platform::rawArguments(argc, argv)));
        early.exitNow)
        return platform::finishCommandLine(early);
    QApplication app(argc, argv);
    ledgerly::applyProgramIdentity();
    const platform::CommandLine commandLine = ledgerly::parseLedgerlyCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    ledgerly::frmSimpleExport window(ledgerly::ledgerlyFolderOf(commandLine));
    window.show();
    return app.exec();
}
