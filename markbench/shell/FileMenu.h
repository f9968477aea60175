// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <functional>

class QAction;
class QMenu;
class QObject;

namespace markbench {

struct MenuCommand;

// The commands of a File menu, filled by name (designated initialisers) so a
// new member cannot shift another's handler; the main window's has no Close,
// Save, Save As or Print, so those stay empty there (the "= {}" lets a
// window leave them out without a warning).
struct FileMenuHandlers
{
    std::function<void()> newDocument = {};
    std::function<void()> open = {};
    std::function<void()> close = {};
    std::function<void()> save = {};
    std::function<void()> saveAs = {};
    std::function<void()> print = {};
    std::function<void()> exit = {};
};

enum class FileMenuOf { MainWindow, DocumentWindow };

// The File menu of either window from one table: the rows each window has,
// with the shortcut each window gives them. The recent-file items go between
// the two lists.
struct FileMenuRows
{
    QList<MenuCommand> aboveRecent;
    QList<MenuCommand> belowRecent;
};
FileMenuRows fileMenuRows(FileMenuOf window, const FileMenuHandlers &handlers);

} // namespace markbench
