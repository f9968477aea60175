// SPDX-License-Identifier: MIT
#include "frame/CommandLine.h"
#include "frame/Form3.h"
#include "frame/ProgramIdentity.h"

#include <QApplication>

int main(int argc, char **argv)
{
    frame::nameProgram();
    // The command line is answered, or refused, before the application
    // object, which needs a display; Qt's own options are left to it.
    if (const platform::CommandLine early = frame::parseFrameCommandLine(
            platform::withoutQtOptions(platform::rawArguments(argc, argv)));
        early.exitNow)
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
