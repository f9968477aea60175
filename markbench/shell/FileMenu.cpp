// SPDX-License-Identifier: MIT
#include "markbench/shell/FileMenu.h"

#include "markbench/shell/MenuItem.h"

namespace markbench {

namespace {

using Handler = std::function<void()> FileMenuHandlers::*;

// One line of the menu table. The handler is a pointer to a member of FileMenuHandlers, so a row
// only names which function it wants and the function is fetched from the set passed to each call;
// a separator has a null one.
struct FileRow
{
    const char *name;
    const char *caption; // nullptr: a separator
    QKeySequence mainKey;
    QKeySequence documentKey;
    bool inMain;
    Handler handler;
};

} // namespace

FileMenuRows fileMenuRows(FileMenuOf window, const FileMenuHandlers &handlers)
{
    const QKeySequence none;
    // Open has no shortcut in a document window; Ctrl+A belongs to Save As there.
    const FileRow above[] = {
        {"mnuNew", "&New", none, none, true, &FileMenuHandlers::newDocument},
        {"mnuOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), none, true,
         &FileMenuHandlers::open},
        {"mnuClose", "&Close", none, none, false, &FileMenuHandlers::close},
        {"mnuSave", "&Save", none, QKeySequence(Qt::CTRL | Qt::Key_S), false,
         &FileMenuHandlers::save},
        {"mnuSaveas", "Save &As...", none, QKeySequence(Qt::CTRL | Qt::Key_A), false,
         &FileMenuHandlers::saveAs},
        {"sep5", nullptr, none, none, false, nullptr},
        {"mnuPrint", "&Print", none, QKeySequence(Qt::CTRL | Qt::Key_P), false,
         &FileMenuHandlers::print},
    };
    const FileRow below[] = {
        {"sep2", nullptr, none, none, true, nullptr},
        {"mnuExit", "E&xit", none, none, true, &FileMenuHandlers::exit},
    };
    const bool main = window == FileMenuOf::MainWindow;
    const auto commands = [&](const auto &rows) {
        QList<MenuCommand> list;
        for (const FileRow &row : rows) {
            // The main window keeps New, Open, sep2 and Exit; a document window gets every row,
            // seven above the recent files and two below.
            if (main && !row.inMain)
                continue;
            // The caption passes through as it is, so a separator reaches the menu as a command
            // with a null caption and no shortcut.
            MenuCommand command{row.name, row.caption, main ? row.mainKey : row.documentKey};
            // A null member pointer must not be applied to an object, so separators skip this. A
            // member left empty by the window is still copied, as an empty function.
            if (row.handler)
                command.handler = handlers.*row.handler;
            list.append(command);
        }
        return list;
    };
    return {commands(above), commands(below)};
}

} // namespace markbench
