// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/CommandLine.h"
#include "markbench/shell/ToolMenuItem.h"

class QApplication;
namespace platform {
class SettingsStore;
}

namespace markbench {

// Makes the stored working folder current; an empty or vanished one gives the
// program's own folder, or the home folder when the program's folder is not
// the user's to write in (an installed program).
void applyWorkingFolder(const platform::SettingsStore &settings);
// Splash, working folder, main window with the given Tools menu, then the
// files named on the command line (what it refused in the same box as the
// files that do not open); runs until the main window closes.
int Main(QApplication &app, ToolMenu tools, const CommandLineFiles &files = {});

} // namespace markbench
