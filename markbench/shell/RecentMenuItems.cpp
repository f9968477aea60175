// SPDX-License-Identifier: MIT
#include "markbench/shell/RecentMenuItems.h"

#include "markbench/shell/MenuItem.h"
#include "markbench/shell/RecentFiles.h"

#include <QAction>
#include <QMenu>

namespace markbench {

// Adds a separator and four hidden items to a menu and keeps them in step with the recent files.
// The same lambda, show, fills the items from shown() now and from entryShown later, so an entry
// looks alike whichever way it came. An item appears with its first path and is not hidden again
// here.
void addRecentItems(QMenu &menu, QObject &owner, RecentFiles &recent,
                    const std::function<void(const QString &)> &open, QAction *&sep,
                    std::array<QAction *, 4> &items)
{
    sep = addSeparator(menu, owner, "sep");
    sep->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "mnurecent(" + QByteArray::number(i) + ")";
        const QByteArray caption = "recent" + QByteArray::number(i);
        // The caption is only a placeholder, since the item stays hidden until show gives it a
        // path.
        QAction *item = addMenuItem(menu, owner, name.constData(), caption.constData());
        item->setVisible(false);
        // The item's data keeps the path itself; its caption may double "&".
        QObject::connect(item, &QAction::triggered, &owner,
                         [open, item] { open(item->data().toString()); });
        items[std::size_t(i)] = item;
    }
    // Made after the loop has filled items, because it copies the array and the separator pointer;
    // it outlives this call and must not hold the caller's references.
    const auto show = [separator = sep, items](int i, const QString &path) {
        separator->setVisible(true);
        QAction *item = items[std::size_t(i)];
        item->setText(plainMenuCaption(path));
        item->setData(path);
        item->setVisible(true);
    };
    // A new menu starts with what the others show; refreshes send changes only.
    for (int i = 0; i < 4; ++i) {
        if (const QString &path = recent.shown()[std::size_t(i)]; !path.isEmpty())
            show(i, path);
    }
    // With owner as the context the connection ends when owner does, and owner is also the parent
    // of the actions that show changes.
    QObject::connect(&recent, &RecentFiles::entryShown, &owner, show);
}

} // namespace markbench
