// SPDX-License-Identifier: MIT
#include "markbench/shell/Main.h"

#include "markbench/shell/OpenPaths.h"
#include "markbench/shell/TitleBarIconStyle.h"
#include "markbench/shell/UnfinishedSaves.h"
#include "markbench/shell/frmMain.h"
#include "markbench/shell/frmSplash.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/SettingsStore.h"

#include <QApplication>
#include <QDir>

namespace markbench {

// Runs the program from splash to exit. Main opens the settings store, shows the splash, makes the
// working folder current and builds the main window on those settings; only once that is shown do
// unfinished saves and then the command line's files get their turn. The settings are declared
// before the window, so they are destroyed after it.
void applyWorkingFolder(const platform::SettingsStore &settings)
{
    const QString stored = settings.read(QStringLiteral("Misc"), QStringLiteral("CurDir"));
    // setCurrent fails for a folder that is gone, so trying it is also the test for falling back.
    if (stored.isEmpty() || !QDir::setCurrent(stored))
        QDir::setCurrent(platform::writableProgramFolder().value_or(QDir::homePath()));
}

int Main(QApplication &app, ToolMenu tools, const CommandLineFiles &files)
{
    TitleBarIconStyle::install();
    platform::SettingsStore settings(QStringLiteral("Inkhold"));
    showAbout(nullptr);
    applyWorkingFolder(settings);
    frmMain main(settings, std::move(tools));
    main.show();
    // A save cut short by a crash is offered back before anything is opened.
    offerUnfinishedSaves(&main, platform::unfinishedSaves());
    openCommandLineFiles(main, files.paths, files.refusals);
    return app.exec();
}

} // namespace markbench
