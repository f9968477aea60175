// SPDX-License-Identifier: MIT
#include "markbench/shell/MenuItem.h"

#include "markbench/shell/MenuKeys.h"

#include <QAction>
#include <QMenu>

namespace markbench {

// Builds a window's menus from tables of rows. addMenuCommands turns each row into an action
// through addMenuItem or addSeparator, then binds its shortcut and handler and applies its flags.
// Menus and actions are children of the owner rather than actions of the menu, so they live until
// the owner goes.
QMenu *addMenu(QWidget &owner, const char *name, const char *caption)
{
    auto *menu = new QMenu(QString::fromUtf8(caption), &owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QList<QAction *> addMenuCommands(QMenu &menu, QObject &owner, const QList<MenuCommand> &commands,
                                 MenuKeys *keys)
{
    QList<QAction *> actions;
    for (const MenuCommand &command : commands) {
        // With keys the item starts with an empty shortcut, so that MenuKeys alone decides when
        // the real one is on it.
        QAction *action = command.caption ? addMenuItem(menu, owner, command.name, command.caption,
                                                        keys ? QKeySequence() : command.shortcut)
                                          : addSeparator(menu, owner, command.name);
        if (keys && !command.shortcut.isEmpty())
            keys->add(*action, {command.shortcut});
        // An empty std::function throws when called, so a row without a handler is left
        // unconnected.
        if (command.handler)
            QObject::connect(action, &QAction::triggered, &owner, command.handler);
        // Only a change from the default: each change of an item with a
        // shortcut searches every shortcut of the program.
        if (!command.visible)
            action->setVisible(false);
        if (!command.enabled)
            action->setEnabled(false);
        actions.append(action);
    }
    return actions;
}

QAction *addMenuItem(QMenu &menu, QObject &owner, const char *name, const char *caption,
                     const QKeySequence &shortcut)
{
    auto *action = new QAction(QString::fromUtf8(caption), &owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu.addAction(action);
    return action;
}

QAction *addSeparator(QMenu &menu, QObject &owner, const char *name)
{
    auto *action = new QAction(&owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setSeparator(true);
    menu.addAction(action);
    return action;
}

QString plainMenuCaption(const QString &text)
{
    QString caption = text;
    // A caption "R&D.txt" becomes "R&&D.txt", which the menu draws as "R&D.txt" again.
    caption.replace(u'&', QStringLiteral("&&"));
    return caption;
}

} // namespace markbench
