// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace platform {

// The keyboard's lock states where the windowing system tells them; nullopt
// elsewhere (offscreen, Wayland).
std::optional<bool> capsLockOn();
std::optional<bool> numLockOn();

} // namespace platform
