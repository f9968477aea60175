// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/jumpstart/JumpStartSettings.h"

#include <QByteArray>

namespace markbench {

// The nine KEY=value lines of a settings file, each ended by CR LF, in the
// system code page. Texts are written exactly as they stand, blanks included,
// save that a line break inside one is written as a blank: a value never
// spills onto a line of its own.
QByteArray formatJumpStartSettings(const JumpStartSettings &settings);

// Applies a settings file's lines over the current settings: blank lines and
// lines without "=" are skipped; keys are trimmed and case-insensitive, values
// trimmed; a later line wins; unknown and empty keys are ignored. A colour that
// is not a whole decimal number from 0 to 16777215 keeps its current value.
JumpStartSettings parseJumpStartSettings(const QByteArray &bytes, const JumpStartSettings &current);

} // namespace markbench
