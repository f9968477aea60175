#include "ledgerly/CommandLine.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/frmSimpleExport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    ledgerly::nameProgram();
    // --help and --version are answered before the application object, which
    // needs a display; anything else (Qt's own options too) waits for it.
    if (const platform::CommandLine early =
            ledgerly::parseLedgerlyCommandLine(platform::rawArguments(argc, argv));
        early.exitNow && early.exitCode == 0)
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
