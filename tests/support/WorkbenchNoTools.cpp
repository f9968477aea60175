// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchTools.h"

namespace inkhold::test {

markbench::ToolMenu workbenchTools()
{
    return {};
}

} // namespace inkhold::test
