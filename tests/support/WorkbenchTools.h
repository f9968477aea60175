// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/ToolMenuItem.h"

namespace inkhold::test {

// The Tools menu WorkbenchFixture builds its main window with. A test links
// one of the two definitions: WorkbenchNoTools.cpp (none, so the shell's own
// tests build and run without the page tools) or WorkbenchPageTools.cpp (the
// page tools' rows, as the program hands them).
markbench::ToolMenu workbenchTools();

} // namespace inkhold::test
