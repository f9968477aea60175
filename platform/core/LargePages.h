// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace platform {

// Asks the system to back the whole 2 MiB pages inside a large buffer that is
// about to be written with large pages: each is then faulted in once instead
// of 512 times. Buffers of a few MiB or less, and systems without such pages,
// are left as they are.
void preferLargePages(void *data, qsizetype size);

} // namespace platform
