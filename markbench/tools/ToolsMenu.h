// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/ToolMenuItem.h"

namespace markbench {

// The Tools menu of every window: Duplicate Tag Finder, Jump Start and Tag
// Stripper, each a modal dialog over the main window, then a hidden Options
// item that does nothing.
ToolMenu toolsMenu();

} // namespace markbench
