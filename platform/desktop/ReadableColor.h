// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

class QWidget;

namespace platform {

// The contrast ratio of two opaque colours as accessibility guidelines define
// it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, from 1 to 21.
double contrastRatio(const QColor &first, const QColor &second);

// Black or white, whichever contrasts more with the background.
QColor readableTextColor(const QColor &background);

// Paints a control's background in a colour of the form's own rather than the
// palette's, and gives the text on it (its own and its children's) the given
// colour, or black or white by contrast when none is given, so it reads under
// any colour scheme.
void forceBackground(QWidget &control, const QColor &background, const QColor &text = {});

} // namespace platform
