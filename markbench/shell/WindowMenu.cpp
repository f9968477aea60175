#include "markbench/shell/DocumentMenus.h"

#include "markbench/shell/DocumentSlot.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/WindowArrange.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {

// The list of open documents below the four commands, made anew at each
// opening so it shows the windows and captions of that moment.
void refreshWindowList(QMenu &menu, frmMain &main, QList<QAction *> &list)
{
    qDeleteAll(list);
    list.clear();
    const frmDoc *active = main.activeDocument();
    const auto windows = main.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        auto *doc = qobject_cast<frmDoc *>(window);
        if (!doc || doc->documentSlot().closed)
            continue;
        if (list.isEmpty())
            list.append(menu.addSeparator());
        QString caption = doc->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *item = menu.addAction(caption);
        item->setObjectName(QStringLiteral("mnuWindowList"));
        item->setCheckable(true);
        item->setChecked(doc == active);
        QObject::connect(item, &QAction::triggered, &main, [&main, target = QPointer<frmDoc>(doc)] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            main.mdiArea()->setActiveSubWindow(target);
        });
        list.append(item);
    }
}

} // namespace

void buildWindowMenu(frmDoc &window)
{
    frmMain &main = window.mainWindow();
    QMenu &menu = *window.mnuWindow;
    QObject::connect(addMenuItem(menu, window, "mnuCascade", "&Cascade"), &QAction::triggered,
                     &window, [&main] { main.mdiArea()->cascadeSubWindows(); });
    QObject::connect(addMenuItem(menu, window, "mnuTileH", "Tile &Horizontal"), &QAction::triggered,
                     &window, [&main] { tileHorizontally(*main.mdiArea()); });
    QObject::connect(addMenuItem(menu, window, "mnuTileV", "Tile &Vertical"), &QAction::triggered,
                     &window, [&main] { tileVertically(*main.mdiArea()); });
    QObject::connect(addMenuItem(menu, window, "mnuArrange", "&Arrange Icons"), &QAction::triggered,
                     &window, [&main] { arrangeIcons(*main.mdiArea()); });

    auto list = std::make_shared<QList<QAction *>>();
    QObject::connect(&menu, &QMenu::aboutToShow, &window,
                     [&menu, &main, list] { refreshWindowList(menu, main, *list); });
}
