// SPDX-License-Identifier: MIT
#include "ledgerly/table/FileHoles.h"

#include <cerrno>

#include <unistd.h>

namespace ledgerly {

// Asks the system through lseek for the next stored data, falling back to from.
qint64 nextStoredByte(int fd, qint64 from, qint64 size)
{
#ifdef SEEK_DATA
    if (fd < 0)
        return from;
    const off_t found = lseek(fd, off_t(from), SEEK_DATA);
    if (found >= 0)
        return qint64(found);
    // ENXIO means no data follows; other errors leave the caller scanning from where it was.
    return errno == ENXIO ? size : from;
#else
    Q_UNUSED(fd);
    Q_UNUSED(size);
    return from;
#endif
}

} // namespace ledgerly
