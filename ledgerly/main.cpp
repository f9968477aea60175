#include "ledgerly/CommandLine.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/frmSimpleExport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ledgerly::applyProgramIdentity();
    const platform::CommandLine commandLine = ledgerly::parseLedgerlyCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    ledgerly::frmSimpleExport window(ledgerly::ledgerlyFolderOf(commandLine));
    window.show();
    return app.exec();
}
