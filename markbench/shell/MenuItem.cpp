#include "markbench/shell/MenuItem.h"

#include <QAction>
#include <QMenu>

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
