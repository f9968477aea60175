#include "frame/CommandLine.h"
#include "frame/Form3.h"
#include "frame/ProgramIdentity.h"

#include <QApplication>

int main(int argc, char **argv)
{
    frame::nameProgram();
    // --help and --version are answered before the application object, which
    // needs a display; anything else (Qt's own options too) waits for it.
    if (const platform::CommandLine early =
            frame::parseFrameCommandLine(platform::rawArguments(argc, argv));
        early.exitNow && early.exitCode == 0)
        return platform::finishCommandLine(early);
    QApplication app(argc, argv);
    frame::applyProgramIdentity();
    const platform::CommandLine commandLine = frame::parseFrameCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    frame::Form3 launcher;
    launcher.show();
    return app.exec();
}
