// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/CommandLine.h"

#include <QStringList>

namespace frame {

// frame takes no arguments besides --help and --version.
platform::CommandLine parseFrameCommandLine(const QStringList &arguments);

} // namespace frame
