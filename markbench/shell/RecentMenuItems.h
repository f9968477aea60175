// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QObject;

namespace markbench {

class RecentFiles;

// The hidden separator and the four hidden recent-file items of a File menu.
// They follow the list: an entry once shown stays shown, captioned with its
// plain path; choosing one hands its path to open.
void addRecentItems(QMenu &menu, QObject &owner, RecentFiles &recent,
                    const std::function<void(const QString &)> &open, QAction *&sep,
                    std::array<QAction *, 4> &items);

} // namespace markbench
