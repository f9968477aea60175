// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QString;
class QWidget;

namespace markbench {

class MenuKeys;

// One row of a window's menu table.
struct MenuCommand
{
    const char *name;
    // nullptr: a separator.
    const char *caption;
    QKeySequence shortcut = {};
    // Empty: nothing is bound to the item.
    std::function<void()> handler = {};
    bool visible = true;
    bool enabled = true;
};

// A named menu owned by its window.
QMenu *addMenu(QWidget &owner, const char *name, const char *caption);
// Adds the rows in order and returns their actions; the actions belong to the
// window that owns the menu, so tests find them by name there. With keys, the
// rows' shortcuts go there instead of straight onto the items.
QList<QAction *> addMenuCommands(QMenu &menu, QObject &owner, const QList<MenuCommand> &commands,
                                 MenuKeys *keys = nullptr);
QAction *addMenuItem(QMenu &menu, QObject &owner, const char *name, const char *caption,
                     const QKeySequence &shortcut = {});
QAction *addSeparator(QMenu &menu, QObject &owner, const char *name);

// A plain text (a path, a window caption) as a menu caption: "&" is doubled so
// it is shown and not taken for an access key.
QString plainMenuCaption(const QString &text);

} // namespace markbench
