#pragma once

class QMessageBox;

namespace platform {

// Widens a message box, whose size otherwise follows its text alone, so the
// window manager has room for its whole title beside the title bar's buttons.
// Call once its title, text and buttons are set.
void makeRoomForTitle(QMessageBox &box);

// The width a title needs in a title bar.
int titleBarWidth(const QMessageBox &box);

} // namespace platform
