// SPDX-License-Identifier: MIT
#include "platform/core/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace platform {

namespace {

// Builds a result that stops the program with the error text for stderr. Started as /usr/bin/tool,
// the text begins with "tool: "; with no arguments at all the application's name is used.
CommandLine usageError(const QStringList &arguments, const QString &why)
{
    const QString program = arguments.isEmpty() ? QCoreApplication::applicationName()
                                                : QFileInfo(arguments[0]).fileName();
    CommandLine result;
    result.exitNow = true;
    result.exitCode = kUsageExitCode;
    result.error = program + QStringLiteral(": ") + why +
                   QStringLiteral("\nTry '--help' for more information.\n");
    return result;
}

} // namespace

// Adds its two options to the caller's parser, so the parser should not define h, help, v or
// version itself. Nothing is printed and the process is not ended here; the caller passes the
// result to finishCommandLine() when exitNow is set.
CommandLine parseCommandLine(QCommandLineParser &parser, const QStringList &arguments,
                             qsizetype maxPositional)
{
    // Not addHelpOption(): its --help-all prints Qt's own options through a
    // path that exits the process itself.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);
    // parse() reports errors to the caller, where process() would exit. As it comes first, an
    // unknown option beside --help is still a usage error.
    if (!parser.parse(arguments))
        return usageError(arguments, parser.errorText());
    CommandLine result;
    // Help is tested before the version and before positional arguments are counted, so --help
    // wins over --version and works with too many arguments.
    if (parser.isSet(help)) {
        result.exitNow = true;
        result.output = parser.helpText();
        // Before the application object exists the parser cannot name the
        // program in its usage line.
        if (!QCoreApplication::instance() && !arguments.isEmpty())
            result.output.replace(QStringLiteral("<executable_name>"), arguments[0]);
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.output = QCoreApplication::applicationName() + u' ' +
                        QCoreApplication::applicationVersion() + u'\n';
        return result;
    }
    result.positional = parser.positionalArguments();
    // The argument named is the first one too many: with maxPositional 1 and the arguments a b c,
    // index 1 gives b.
    if (result.positional.size() > maxPositional)
        return usageError(
            arguments,
            QStringLiteral("Unexpected argument '%1'.").arg(result.positional.at(maxPositional)));
    return result;
}

// Keeps the order of what is left. For example, tool -style fusion --display :0 a.txt becomes tool
// a.txt.
QStringList withoutQtOptions(const QStringList &arguments)
{
    // Qt's own options, with one dash or two, and whether a value follows.
    static const QStringList withValue{
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("session"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("qmljsdebugger"),
        // The X11 platform's.
        QStringLiteral("display"),
        QStringLiteral("geometry"),
        QStringLiteral("title"),
        QStringLiteral("icon"),
        QStringLiteral("name"),
        QStringLiteral("visual"),
    };
    static const QStringList alone{
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
        QStringLiteral("sync"),    QStringLiteral("nograb"),      QStringLiteral("dograb"),
    };
    // Given as -option=value too.
    static const QStringList joined{QStringLiteral("style"), QStringLiteral("stylesheet"),
                                    QStringLiteral("qmljsdebugger")};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString option = argument;
        // One dash is dropped so that --style and -style compare alike. A bare "--" shrinks to
        // "-", fails the length test below and is kept as it was given.
        if (option.startsWith(QStringLiteral("--")))
            option.remove(0, 1);
        // The program's name is kept whatever it looks like, because parseCommandLine() expects it
        // first.
        if (i == 0 || !option.startsWith(u'-') || option.size() < 2) {
            kept << argument;
            continue;
        }
        option.remove(0, 1);
        if (alone.contains(option))
            continue;
        // The value is skipped with its option, even when it starts with a dash. An option with no
        // value after it is kept, which leaves it for the program's parser to judge.
        if (withValue.contains(option) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        // -style=fusion is split at the equals sign and dropped; -title=x is kept, since title is
        // not among the joined names.
        if (const qsizetype equals = option.indexOf(u'=');
            equals > 0 && joined.contains(option.left(equals)))
            continue;
        kept << argument;
    }
    return kept;
}

// Does not exit itself: the code is for the caller to return from main(). An empty text writes
// nothing, so it serves help, version and usage errors alike.
int finishCommandLine(const CommandLine &commandLine)
{
    std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return commandLine.exitCode;
}

QString programVersion()
{
    // The macro must expand to a quoted string literal, or QStringLiteral does not compile.
    return QStringLiteral(INKHOLD_VERSION);
}

} // namespace platform
