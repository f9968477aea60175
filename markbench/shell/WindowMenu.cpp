// SPDX-License-Identifier: MIT
#include "markbench/shell/WindowMenu.h"

#include "markbench/shell/MenuItem.h"
#include "markbench/shell/WindowArrange.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace markbench {

// Supplies the Window menu's fixed commands and rebuilds the list of open documents. The handlers
// keep a pointer to the area, which must outlive them. The caller keeps the list of actions
// between refreshes, so that each refresh can remove just what the last one added.
QList<MenuCommand> windowMenuCommands(QMdiArea &area)
{
    QMdiArea *documents = &area;
    return {
        {"mnuCascade", "&Cascade", {}, [documents] { documents->cascadeSubWindows(); }},
        {"mnuTileH", "Tile &Horizontal", {}, [documents] { tileHorizontally(*documents); }},
        {"mnuTileV", "Tile &Vertical", {}, [documents] { tileVertically(*documents); }},
        {"mnuArrange", "&Arrange Icons", {}, [documents] { arrangeIcons(*documents); }},
    };
}

void refreshWindowList(QMenu &menu, QMdiArea &area, const QList<QMdiSubWindow *> &open,
                       QList<QAction *> &list)
{
    // Deleting an action also takes it out of the menu, so the list must hold nothing but actions
    // made here.
    qDeleteAll(list);
    list.clear();
    const QMdiSubWindow *active = area.currentSubWindow();
    for (QMdiSubWindow *window : open) {
        // The separator comes with the first window, so without open documents the menu does not
        // end in a line.
        if (list.isEmpty())
            list.append(menu.addSeparator());
        QAction *item = menu.addAction(plainMenuCaption(window->windowTitle()));
        item->setObjectName(QStringLiteral("mnuWindowList"));
        item->setCheckable(true);
        item->setChecked(window == active);
        QObject::connect(item, &QAction::triggered, &area,
                         [&area, target = QPointer<QMdiSubWindow>(window)] {
                             // The window may be deleted while its item still stands in the menu;
                             // the guarded pointer is null then.
                             if (!target)
                                 return;
                             if (target->isMinimized())
                                 target->showNormal();
                             area.setActiveSubWindow(target);
                         });
        list.append(item);
    }
}

} // namespace markbench
