// SPDX-License-Identifier: MIT
#include "platform/core/LargePages.h"

#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

// Rounds the buffer's start up and its end down to 2 MiB and advises the kernel only about the
// whole pages between.
void preferLargePages(void *data, qsizetype size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    if (size < qsizetype(4 * kLargePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // A 9 MiB buffer at address 3 MiB gives 4 and 12 MiB, four whole pages; the 8 MiB minimum
    // keeps first below end.
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(size)) & ~(kLargePage - 1);
    // Only advice: where it is refused the pages stay small.
    (void)::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace platform
