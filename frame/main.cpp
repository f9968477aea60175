#include "frame/CommandLine.h"
#include "frame/Form3.h"
#include "frame/ProgramIdentity.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    frame::applyProgramIdentity();
    const platform::CommandLine commandLine = frame::parseFrameCommandLine(app.arguments());
    if (commandLine.exitNow)
        return platform::finishCommandLine(commandLine);
    frame::Form3 launcher;
    launcher.show();
    return app.exec();
}
