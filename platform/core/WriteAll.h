// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: the one loop that writes a whole buffer to a descriptor.

#include <QByteArray>

#include <cerrno>
#include <unistd.h>

namespace platform {

// Writes all of bytes at offset (pwrite: the descriptor's position is left
// alone); false with errno set, ENOSPC for a write that took nothing.
inline bool writeAllAt(int fd, const QByteArray &bytes, qint64 offset = 0)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace platform
