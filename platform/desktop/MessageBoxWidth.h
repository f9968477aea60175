// SPDX-License-Identifier: MIT
#pragma once

class QInputDialog;
class QMessageBox;
class QWidget;

namespace platform {

// Widens a message box, whose size otherwise follows its text alone, so the
// window manager has room for its whole title beside the title bar's buttons.
// Call once its title, text and buttons are set.
void makeRoomForTitle(QMessageBox &box);

// An input box is as narrow as its prompt and line unless it is given room
// for its title the same way. Call once its title and prompt are set.
void makeRoomForTitle(QInputDialog &box);

// The width a window's title needs in a title bar.
int titleBarWidth(const QWidget &window);

} // namespace platform
