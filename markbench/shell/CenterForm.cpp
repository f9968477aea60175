// SPDX-License-Identifier: MIT
#include "markbench/shell/CenterForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace markbench {

// Centres the window's frame, not just its contents, on the primary screen, and leaves the window
// where it is when there is no screen.
void CenterForm(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size();
    // A 1920-wide screen at left 0 and an 800-wide frame give x = 960 - 400 = 560.
    window.move(area.left() + area.width() / 2 - size.width() / 2,
                area.top() + area.height() / 2 - size.height() / 2);
}

} // namespace markbench
