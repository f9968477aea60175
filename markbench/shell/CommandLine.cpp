// SPDX-License-Identifier: MIT
#include "markbench/shell/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <limits>

namespace markbench {

namespace {

// Turns command-line arguments into files to open and refusals to show, in two steps.
// parseMarkbenchCommandLine makes every positional argument that is not a URL absolute;
// commandLineFiles then sorts that list into paths and refusals. The second step finds undecodable
// names by the same absolute form, so it needs the first step's output and must run before the
// current folder changes.
bool isUrl(const QString &argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(argument).hasMatch();
}

QString absolutePath(const QString &name)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

PathRefusal refusedAs(const QString &why, const QString &name)
{
    const QString message = why + name;
    return {message, message};
}

} // namespace

platform::CommandLine parseMarkbenchCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("An HTML text editor with page tools."));
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files to open, each in a document window."),
                                 QStringLiteral("[FILE...]"));
    // The largest qsizetype as the limit lets any number of files be named.
    platform::CommandLine result =
        platform::parseCommandLine(parser, arguments, std::numeric_limits<qsizetype>::max());
    // Start-up changes the current folder to the stored working folder before
    // the files are opened, so relative names are resolved now.
    for (QString &argument : result.positional) {
        // A URL is left alone, since joining it to the current folder would turn it into a file
        // path.
        if (!isUrl(argument))
            argument = absolutePath(argument);
    }
    return result;
}

CommandLineFiles commandLineFiles(const QStringList &positional,
                                  const QList<platform::UndecodableArgument> &undecodable)
{
    // The parse made these absolute as it does every name.
    QHash<QString, QString> strayNames;
    // Keyed by the absolute decoded name, to match the positional list; the value is the form
    // shown to the user.
    for (const platform::UndecodableArgument &name : undecodable)
        strayNames.insert(absolutePath(name.decoded), name.shown);
    CommandLineFiles files;
    for (const QString &argument : positional) {
        if (const auto stray = strayNames.constFind(argument); stray != strayNames.cend()) {
            files.refusals << refusedAs(
                QStringLiteral("File names that are not UTF-8 are not supported: "), *stray);
        } else if (!isUrl(argument)) {
            files.paths << argument;
        } else if (const QUrl url(argument);
                   url.isLocalFile() &&
                   (url.host().isEmpty() || url.host() == QStringLiteral("localhost"))) {
            // The path alone: a "localhost" host would otherwise stay in front.
            files.paths << QDir::cleanPath(url.path(QUrl::FullyDecoded));
        } else {
            files.refusals << refusedAs(QStringLiteral("Only files can be opened, not "), argument);
        }
    }
    return files;
}

} // namespace markbench
