// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/FileAccess.h"

#include <QString>

namespace platform {

// Puts the closed file at from in to's place in one step, replacing a file
// there; the system's reason when it cannot.
FileError moveOver(const QString &from, const QString &to);

} // namespace platform
