/*
 * Finds stored bytes in a sparse file by asking the system through lseek.
 */
#include "ledgerly/data/FileHoles.h"

#include <cerrno>

#include <unistd.h>

namespace ledgerly {

qint64 nextStoredByte(QFile &file, qint64 from)
{
#ifdef SEEK_DATA
    const int fd = file.handle();
    if (fd < 0)
        return from;
    const off_t found = lseek(fd, off_t(from), SEEK_DATA);
    if (found >= 0)
        return qint64(found);
    // ENXIO means no data follows; other errors fall back to from.
    return errno == ENXIO ? file.size() : from;
#else
    Q_UNUSED(file);
    return from;
#endif
}

} // namespace ledgerly
