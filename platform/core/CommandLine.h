// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace platform {

// What the command line asks for: either run with the positional arguments,
// or stop at once with an exit code and texts for stdout and stderr.
struct CommandLine
{
    bool exitNow = false;
    int exitCode = 0;
    QString output;
    QString error;
    QStringList positional;
};

// The exit code of a command line the program does not understand.
inline constexpr int kUsageExitCode = 2;

// Parses arguments (the program's name first) with --help and --version added
// to parser's own options; an unknown option, or more positional arguments
// than maxPositional, is a usage error.
CommandLine parseCommandLine(QCommandLineParser &parser, const QStringList &arguments,
                             qsizetype maxPositional);
// The arguments as the program was given them, for a parse made before the
// application object exists (--help and --version need no display). On
// Windows the program's own argv is read from the wide command line instead,
// as Qt's arguments() does.
QStringList rawArguments(int argc, char **argv);
// An argument whose bytes are not UTF-8 text. Paths pass through the file
// functions as text, so a file name like that cannot be opened by its bytes.
// Windows passes text, so there are none there.
struct UndecodableArgument
{
    QString decoded; // as QCoreApplication::arguments() has it
    QString shown;   // each stray byte written as \xFF
};
QList<UndecodableArgument> undecodableArguments(int argc, char **argv);

// The arguments without the options that Qt's application object takes for
// itself (-platform NAME, -style=NAME, -reverse, -qwindowgeometry GEOMETRY,
// the X11 ones such as -display and -geometry, ...), so that a parse made
// before it exists knows what is left is the program's own.
QStringList withoutQtOptions(const QStringList &arguments);

// Writes the texts to stdout and stderr and returns the exit code.
int finishCommandLine(const CommandLine &commandLine);
// The suite's version, as the build states it.
QString programVersion();

} // namespace platform
