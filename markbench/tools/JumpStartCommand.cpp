/*
 * Runs Jump Start as a modal dialog that lives for one call.
 */
#include "markbench/tools/ToolCommands.h"

#include "markbench/tools/frmJump.h"
#include "platform/Dialogs.h"

void showJumpStart(frmMain &main)
{
    frmJump dialog(main);
    platform::dialogs().runModal(dialog);
}
