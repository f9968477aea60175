#pragma once

#include <array>

class QAction;
class QMenu;
class QObject;
class frmMain;

// The hidden separator and the four hidden recent-file items of a File menu.
void addRecentItems(QMenu &menu, QObject &owner, frmMain &main, QAction *&sep,
                    std::array<QAction *, 4> &items);
