// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/frmMain.h"
#include "platform/core/SettingsStore.h"

#include <QApplication>

using namespace markbench;

// recent_file_peer SETTINGS FILE...: a workbench over SETTINGS that opens each
// FILE as File > Open does, then ends.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const auto settings = platform::SettingsStore::atFile(QString::fromLocal8Bit(argv[1]));
    frmMain main(*settings);
    for (int i = 2; i < argc; ++i)
        openCheckedFile(main, QString::fromLocal8Bit(argv[i]));
    return main.lastSlot() == argc - 3 ? 0 : 1;
}
