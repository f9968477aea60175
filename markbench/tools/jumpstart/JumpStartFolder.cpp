// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartFolder.h"

#include "platform/core/ProgramFolder.h"

namespace markbench {

// Asks for the program folder on every call, caching nothing, and falls back when the optional is
// empty.
QString jumpStartSettingsFolder()
{
    if (const std::optional<QString> program = platform::writableProgramFolder())
        return *program;
    return platform::userDataFolder();
}

} // namespace markbench
