// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchTools.h"

#include "markbench/tools/ToolsMenu.h"

namespace inkhold::test {

// Forwards toolsMenu() unchanged; linking WorkbenchNoTools.cpp too would define this function
// twice.
markbench::ToolMenu workbenchTools()
{
    return markbench::toolsMenu();
}

} // namespace inkhold::test
