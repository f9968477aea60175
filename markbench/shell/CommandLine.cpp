#include "markbench/shell/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <limits>

namespace markbench {

platform::CommandLine parseMarkbenchCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("An HTML text editor with page tools."));
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to open, each in a document window."),
                                 QStringLiteral("[FILE...]"));
    platform::CommandLine result =
        platform::parseCommandLine(parser, arguments, std::numeric_limits<qsizetype>::max());
    // Start-up changes the current folder to the stored working folder before
    // the files are opened, so relative names are resolved now.
    for (QString &path : result.positional)
        path = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return result;
}

} // namespace markbench
