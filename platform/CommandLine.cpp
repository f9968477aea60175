/*
 * Turns a program's arguments into a CommandLine that either carries the positional arguments to
 * go on with or asks for an early exit. parseCommandLine neither prints nor exits: it fills in
 * output, error and exit code, and finishCommandLine later writes the texts to the standard
 * streams and returns the code. rawArguments supplies the list straight from argv, so parsing can
 * be done before an application object exists.
 */
#include "platform/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace platform {

namespace {

// Names the program by its file name without the folder, or by the application name when the list
// is empty.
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
    // parse() reports a failure here, where process() would print it and exit.
    if (!parser.parse(arguments))
        return usageError(arguments, parser.errorText());
    CommandLine result;
    // Help goes before version, and both before the positional count, so --help works even with
    // too many arguments.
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
    // With maxPositional 1 and the arguments a b c, at(1) names b, the first one too many.
    if (result.positional.size() > maxPositional)
        return usageError(
            arguments,
            QStringLiteral("Unexpected argument '%1'.").arg(result.positional.at(maxPositional)));
    return result;
}

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Empty texts print nothing, so this also suits a result with neither output nor error.
int finishCommandLine(const CommandLine &commandLine)
{
    std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return commandLine.exitCode;
}

QString programVersion()
{
    return QStringLiteral(INKHOLD_VERSION);
}

} // namespace platform
