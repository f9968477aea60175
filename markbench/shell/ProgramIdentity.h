// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/DesktopId.h"

namespace markbench {

// The program's name, version and desktop entry; needs no application object.
void nameProgram();
// Those and the window icon.
void applyProgramIdentity();

} // namespace markbench
