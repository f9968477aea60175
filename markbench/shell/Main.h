#pragma once

class QApplication;

namespace platform {
class SettingsStore;
}

// Makes the stored working folder current; an empty or vanished one gives the
// program's own folder.
void applyWorkingFolder(const platform::SettingsStore &settings);
// Splash, working folder, main window; runs until the main window closes.
int Main(QApplication &app);
