// SPDX-License-Identifier: MIT
#include "platform/core/FileAccess.h"

#include <cstring>

namespace platform {

// The C runtime's text for an error number, the same on every system.
FileError systemError(int errorNumber)
{
    return {FileErrorKind::System, QString::fromLocal8Bit(std::strerror(errorNumber))};
}

} // namespace platform
