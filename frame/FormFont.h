#pragma once

#include <QFont>

namespace frame {

// Bold 8.25-point "MS Sans Serif", or the platform's sans-serif where that
// face is not installed.
QFont formFont();

} // namespace frame
