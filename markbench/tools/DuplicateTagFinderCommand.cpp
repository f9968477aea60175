/*
 * Runs the duplicate finder as a modal dialog built anew for each call.
 */
#include "markbench/tools/ToolCommands.h"

#include "markbench/shell/frmMain.h"
#include "markbench/tools/frmDupe.h"
#include "platform/Dialogs.h"

void showDuplicateTagFinder(frmMain &main)
{
    frmDupe dialog(main);
    platform::dialogs().runModal(dialog);
}
