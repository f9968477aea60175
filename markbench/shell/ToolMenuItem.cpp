// SPDX-License-Identifier: MIT
#include "markbench/shell/ToolMenuItem.h"

#include "markbench/shell/MenuItem.h"

namespace markbench {

// Makes one command for each row, in the same order; a row without a run function gets no handler.
// Handlers copy run but refer to the workbench, which must outlive them.
QList<MenuCommand> toolMenuCommands(const ToolMenu &tools, Workbench &workbench)
{
    QList<MenuCommand> commands;
    for (const ToolMenuItem &tool : tools) {
        MenuCommand command{tool.name, tool.caption};
        if (tool.run)
            command.handler = [&workbench, run = tool.run] { run(workbench); };
        command.visible = tool.visible;
        commands.append(command);
    }
    return commands;
}

} // namespace markbench
