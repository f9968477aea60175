// SPDX-License-Identifier: MIT
#include "markbench/tools/ToolsMenu.h"

#include "markbench/shell/Workbench.h"
#include "markbench/tools/duplicatetags/frmDupe.h"
#include "markbench/tools/jumpstart/frmJump.h"
#include "markbench/tools/tagstripper/frmStrip.h"
#include "platform/desktop/Dialogs.h"

namespace markbench {

namespace {

// Each opening makes the dialog afresh and destroys it when its command ends.
template <typename Dialog> void runTool(Workbench &workbench)
{
    Dialog dialog(workbench);
    platform::dialogs().runModal(dialog);
}

} // namespace

ToolMenu toolsMenu()
{
    return {
        {"mnuDupe", "&Duplicate Tag Finder", runTool<frmDupe>},
        {"mnuJump", "&Jump Start", runTool<frmJump>},
        {"mnuStrip", "&Tag Stripper", runTool<frmStrip>},
        {"sep1", nullptr, {}, false},
        // Never shown; kept so the menu has the item its users know from elsewhere.
        {"mnuOptions", "&Options...", {}, false},
    };
}

} // namespace markbench
