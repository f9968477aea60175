// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/jumpstart/JumpStartSettings.h"

#include <QString>

#include <optional>

namespace markbench {

// "RRGGBB" in upper-case hexadecimal, each part with its leading zero.
QString htmlColor(PackedColor color);

// The skeleton page for the settings, every line ended by CR LF. The header
// and footer blocks are written for the texts given, inserted unchanged; the
// caller leaves a block out by passing no text.
QString buildJumpStartPage(const JumpStartSettings &settings,
                           const std::optional<QString> &headerText,
                           const std::optional<QString> &footerText);

} // namespace markbench
