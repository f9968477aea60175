#pragma once

#include "markbench/shell/ToolMenuItem.h"

class QApplication;
namespace platform {
class SettingsStore;
}

namespace markbench {

// Makes the stored working folder current; an empty or vanished one gives the
// program's own folder.
void applyWorkingFolder(const platform::SettingsStore &settings);
// Splash, working folder, main window with the given Tools menu; runs until
// the main window closes.
int Main(QApplication &app, ToolMenu tools);

} // namespace markbench
