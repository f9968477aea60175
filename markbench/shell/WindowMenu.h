// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace markbench {

struct MenuCommand;

// Cascade, Tile Horizontal, Tile Vertical and Arrange Icons on the area.
QList<MenuCommand> windowMenuCommands(QMdiArea &area);
// The list of open documents below the four commands, made anew at each
// opening so it shows the windows and captions of that moment; the active
// one is checked and choosing one activates it.
void refreshWindowList(QMenu &menu, QMdiArea &area, const QList<QMdiSubWindow *> &open,
                       QList<QAction *> &list);

} // namespace markbench
