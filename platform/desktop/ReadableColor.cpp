// SPDX-License-Identifier: MIT
#include "platform/desktop/ReadableColor.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Chooses text colours by contrast: sRGB channels are made linear and weighted into a luminance,
// and two luminances give the ratio that decides between black and white. forceBackground applies
// the choice to a widget through its palette.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextColor(const QColor &background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Pure red has luminance 0.2126, so black gives 0.2626 / 0.05 = 5.25 and white 1.05 / 0.2626 =
    // 4.0; black wins, as it does on a tie.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void forceBackground(QWidget &control, const QColor &background, const QColor &text)
{
    control.setAutoFillBackground(true);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text.isValid() ? text : readableTextColor(background));
    control.setPalette(palette);
}

} // namespace platform
