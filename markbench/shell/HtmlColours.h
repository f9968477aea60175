// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/HtmlTokens.h"

#include <QColor>

#include <array>

class QPalette;

namespace markbench {

// One text colour per coloured part, made for the palette's text background:
// each reads on it (a contrast of at least 4.5 to 1) on light and dark schemes.
std::array<QColor, HtmlPartCount> htmlColours(const QPalette &palette);
// The contrast ratio of two colours as accessibility guidelines define it, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace markbench
