// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/OpenPaths.h"
#include "platform/core/CommandLine.h"

#include <QList>
#include <QStringList>

namespace markbench {

// markbench [FILE...]: file names come back as absolute paths, taken relative
// to the folder the program was started in; URLs ("scheme://...") as given.
platform::CommandLine parseMarkbenchCommandLine(const QStringList &arguments);

struct CommandLineFiles
{
    QStringList paths;
    QList<PathRefusal> refusals;
};
// What the parsed arguments name: file names and file:// URLs of this machine
// are paths to open; any other URL, and a name whose bytes are not UTF-8, is
// refused by name.
CommandLineFiles commandLineFiles(const QStringList &positional,
                                  const QList<platform::UndecodableArgument> &undecodable = {});

} // namespace markbench
