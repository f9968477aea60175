// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QFont>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace inkhold::test {

// Every label, button, check box and option button of a window whose caption
// does not fit its control by the metrics of the control's own font, each as
// "objectName: caption". A word-wrapped label must hold its lines in its height.
QStringList captionsThatDoNotFit(const QWidget &window);

// Where every named control of a window stands within its parent and how
// large it is. The window's own size and the place of its client area are
// left out, as its menu bar follows the desktop's font; menus are left out.
QMap<QString, QRect> controlGeometries(const QWidget &window);

// The desktop font, larger by a factor, for the life of the object.
class LargerDesktopFont
{
public:
    explicit LargerDesktopFont(double factor);
    ~LargerDesktopFont();
    LargerDesktopFont(const LargerDesktopFont &) = delete;
    LargerDesktopFont &operator=(const LargerDesktopFont &) = delete;

private:
    QFont saved_;
};

// Runs this test program (one test class) again in a child process whose
// desktop is scaled by the factor; a failure, holding the child's output,
// unless every test in it passed.
platform::Result passesUnderScaling(double factor);
// True inside such a child.
bool runningUnderScaling();

} // namespace inkhold::test
