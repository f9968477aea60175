/*
 * Runs the tag stripper as a modal dialog, destroyed when the call ends.
 */
#include "markbench/tools/ToolCommands.h"

#include "markbench/shell/frmMain.h"
#include "markbench/tools/frmStrip.h"
#include "platform/Dialogs.h"

void showTagStripper(frmMain &main)
{
    frmStrip dialog(main);
    platform::dialogs().runModal(dialog);
}
