#pragma once

#include "platform/CommandLine.h"

#include <QStringList>

namespace markbench {

// markbench [FILE...]: the files come back as absolute paths, taken relative
// to the folder the program was started in.
platform::CommandLine parseMarkbenchCommandLine(const QStringList &arguments);

} // namespace markbench
