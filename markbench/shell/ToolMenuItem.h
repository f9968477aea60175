// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <functional>

namespace markbench {

class Workbench;
struct MenuCommand;

// One row of the Tools menu, which the page tools hand the main window at
// start-up; every window's Tools menu is built from the same rows.
struct ToolMenuItem
{
    const char *name;
    // nullptr: a separator.
    const char *caption;
    // Empty: nothing is bound to the item.
    std::function<void(Workbench &)> run;
    bool visible = true;
};

using ToolMenu = QList<ToolMenuItem>;

// The rows as menu commands that run against the workbench.
QList<MenuCommand> toolMenuCommands(const ToolMenu &tools, Workbench &workbench);

} // namespace markbench
