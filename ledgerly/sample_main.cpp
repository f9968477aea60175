// SPDX-License-Identifier: MIT
#include "ledgerly/CommandLine.h"
#include "ledgerly/LedgerlyFolder.h"
#include "ledgerly/SampleTable.h"

#include <QCoreApplication>

#include <cstdio>

// Writes the sample Ledgerly table into the program's folder, unless a table
// is already there.
int main(int argc, char **argv)
{
    // Created first because the arguments are read through it; a core application needs no
    // display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ledgerly-sample"));
    QCoreApplication::setApplicationVersion(platform::programVersion());
    // Answered before the folder is looked up, so a run that only answers or refuses its arguments
    // writes nothing.
    if (const platform::CommandLine commandLine = ledgerly::parseSampleCommandLine(app.arguments());
        commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    const QString folder = ledgerly::defaultLedgerlyFolder();
    const ledgerly::SampleResult result = ledgerly::writeSampleTable(folder);
    if (!result.error.isEmpty()) {
        std::fprintf(stderr, "ledgerly-sample: %s\n", qPrintable(result.error));
        return 1;
    }
    // Finding a table already there is no error: nothing is printed and the exit code is still 0.
    if (result.written)
        std::printf("ledgerly-sample: wrote %s\n", qPrintable(result.path));
    return 0;
}
