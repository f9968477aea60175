// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

namespace markbench {

class DocumentTextBox;

struct MenuCommand;

// The Edit menu's rows over a text box and the clipboard. Delete starts
// disabled: until the menu first opens, Del belongs to the text box.
QList<MenuCommand> editMenuCommands(DocumentTextBox &box);
bool clipboardHasText();

} // namespace markbench
