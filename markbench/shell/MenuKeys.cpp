// SPDX-License-Identifier: MIT
#include "markbench/shell/MenuKeys.h"

#include <QAction>
#include <QMenu>

namespace markbench {

// Keeps the shortcuts in keys_, so that setShown can clear them from the items and later put the
// same ones back.
MenuKeys::MenuKeys(QObject &window) : QObject(&window) {}

void MenuKeys::add(QAction &action, const QList<QKeySequence> &keys)
{
    keys_.emplace_back(&action, keys);
    // While the keys are not shown this clears whatever the item carried, which is how takeKeysOf
    // strips a menu's items.
    action.setShortcuts(shown_ ? keys : QList<QKeySequence>());
}

void MenuKeys::takeKeysOf(const QMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions) {
        if (!action->shortcuts().isEmpty())
            add(*action, action->shortcuts());
    }
}

void MenuKeys::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    for (const auto &[action, keys] : keys_)
        action->setShortcuts(shown ? keys : QList<QKeySequence>());
}

} // namespace markbench
