// SPDX-License-Identifier: MIT
#include "frame/ControlTwips.h"

#include "platform/desktop/Twips.h"

#include <QWidget>

#include <cmath>

namespace frame {

namespace {

// Converts between a widget's whole-pixel geometry and twips, with separate horizontal and
// vertical scales. Getters convert what the widget holds now, so a value read back can differ from
// the one set by the pixel rounding. Each setter changes one measure and passes its partner back
// unchanged.
int wholeTwips(double twips)
{
    // Halves go away from zero, 2.5 to 3 and -2.5 to -3; a plain cast would drop the fraction.
    return static_cast<int>(std::lround(twips));
}

} // namespace

int leftTwips(const QWidget *control)
{
    return platform::pixelsToTwipsX(control->x());
}

int topTwips(const QWidget *control)
{
    return platform::pixelsToTwipsY(control->y());
}

int widthTwips(const QWidget *control)
{
    return platform::pixelsToTwipsX(control->width());
}

int heightTwips(const QWidget *control)
{
    return platform::pixelsToTwipsY(control->height());
}

void setLeftTwips(QWidget *control, double left)
{
    control->move(platform::twipsToPixelsX(wholeTwips(left)), control->y());
}

void setTopTwips(QWidget *control, double top)
{
    control->move(control->x(), platform::twipsToPixelsY(wholeTwips(top)));
}

void setWidthTwips(QWidget *control, double width)
{
    control->resize(platform::twipsToPixelsX(wholeTwips(width)), control->height());
}

void setHeightTwips(QWidget *control, double height)
{
    control->resize(control->width(), platform::twipsToPixelsY(wholeTwips(height)));
}

} // namespace frame
