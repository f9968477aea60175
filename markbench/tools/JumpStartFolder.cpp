/*
 * Chooses the settings folder: the program's own if writable, otherwise the user's data folder.
 */
#include "markbench/tools/JumpStartFolder.h"

#include "platform/ProgramFolder.h"

QString jumpStartSettingsFolder()
{
    if (const std::optional<QString> program = platform::writableProgramFolder())
        return *program;
    return platform::userDataFolder();
}
