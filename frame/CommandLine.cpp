// SPDX-License-Identifier: MIT
#include "frame/CommandLine.h"

#include <QCommandLineParser>

namespace frame {

// Sets the program's description on a local parser, then leaves the parsing and its result to the
// platform's shared function.
platform::CommandLine parseFrameCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a two-frame frameset page."));
    return platform::parseCommandLine(parser, arguments, 0);
}

} // namespace frame
