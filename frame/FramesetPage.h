// SPDX-License-Identifier: MIT
#pragma once

#include "frame/FrameSettings.h"

#include <QStringList>

namespace frame {

enum class FrameLayout { Columns, Rows };

// The ten lines of the frameset page, without line ends. Users' pages and
// browsers have been fed exactly these bytes, so the odd spacing, the stray
// "</FRAME>" and the two texts of the apology line stay as they are.
QStringList framesetPageLines(const FrameSettings &settings, FrameLayout layout);

} // namespace frame
