#include "markbench/tools/ToolCommands.h"

// Placeholder until the dialog lands: the menu item exists and opens nothing.
void showDuplicateTagFinder(frmMain &)
{
}
