#include "markbench/shell/RecentMenuItems.h"

#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/MenuItem.h"

#include <QAction>
#include <QMenu>

void addRecentItems(QMenu &menu, QObject &owner, frmMain &main, QAction *&sep,
                    std::array<QAction *, 4> &items)
{
    sep = addSeparator(menu, owner, "sep");
    sep->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "mnurecent(" + QByteArray::number(i) + ")";
        const QByteArray caption = "recent" + QByteArray::number(i);
        QAction *item = addMenuItem(menu, owner, name.constData(), caption.constData());
        item->setVisible(false);
        QObject::connect(item, &QAction::triggered, &owner,
                         [&main, item] { OpenCheckedFile(main, item->data().toString()); });
        items[i] = item;
    }
}
