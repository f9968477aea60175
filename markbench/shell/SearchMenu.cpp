#include "markbench/shell/DocumentMenus.h"

// Placeholder until the commands land: the menu is present and empty.
void buildSearchMenu(frmDoc &)
{
}
