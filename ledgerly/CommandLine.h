// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/CommandLine.h"

#include <QStringList>

namespace ledgerly {

// ledgerly [FOLDER]: the folder whose Ledgerly table is shown, as an absolute
// path; without one, the default folder.
platform::CommandLine parseLedgerlyCommandLine(const QStringList &arguments);
// ledgerly-sample takes no arguments besides --help and --version.
platform::CommandLine parseSampleCommandLine(const QStringList &arguments);
// The folder a parsed command line names.
QString ledgerlyFolderOf(const platform::CommandLine &commandLine);

} // namespace ledgerly
