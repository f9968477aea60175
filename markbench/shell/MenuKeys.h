// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace markbench {

// The shortcuts of a document window's menu items, put on the items only
// while the window's menus stand in the menu bar: the only time a key can
// reach them, and the only time the menus are seen. Qt keeps the shortcuts of
// every action in one list that each new shortcut and each enable or hide of
// an item with one walks, so every window holding its own would make ten
// thousand windows cost ten thousand times ten thousand.
// A child of the window, so it outlives the area's last word to the window.
class MenuKeys : public QObject
{
    Q_OBJECT
public:
    explicit MenuKeys(QObject &window);

    void add(QAction &action, const QList<QKeySequence> &keys);
    // Takes over the keys of a menu's items that were made with them.
    void takeKeysOf(const QMenu &menu);
    // Puts the keys on the items, or takes them off.
    void setShown(bool shown);

private:
    std::vector<std::pair<QAction *, QList<QKeySequence>>> keys_;
    bool shown_ = false;
};

} // namespace markbench
