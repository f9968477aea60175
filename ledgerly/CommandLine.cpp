// SPDX-License-Identifier: MIT
#include "ledgerly/CommandLine.h"

#include "ledgerly/LedgerlyFolder.h"

#include <QCommandLineParser>
#include <QDir>

namespace ledgerly {

// Describes the command lines of the viewer and the sample writer to Qt's parser, and turns a
// parsed result into a folder. Both parse functions leave the parsing to the platform helper and
// differ in their help text and the final count, 1 for the optional folder and 0 for none.
platform::CommandLine parseLedgerlyCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the Ledgerly table of a folder in a grid and exports it."));
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The folder that holds the table (default: %1).")
                                     .arg(QDir::toNativeSeparators(defaultLedgerlyFolder())),
                                 QStringLiteral("[FOLDER]"));
    return platform::parseCommandLine(parser, arguments, 1);
}

platform::CommandLine parseSampleCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a small sample Ledgerly table into %1, unless one is there.")
            .arg(QDir::toNativeSeparators(defaultLedgerlyFolder())));
    return platform::parseCommandLine(parser, arguments, 0);
}

QString ledgerlyFolderOf(const platform::CommandLine &commandLine)
{
    if (commandLine.positional.isEmpty())
        return defaultLedgerlyFolder();
    // A relative name is taken from the current directory and then tidied: from /data/books,
    // "../tax/" becomes /data/tax.
    return QDir::cleanPath(QDir::current().absoluteFilePath(commandLine.positional.first()));
}

} // namespace ledgerly
