// SPDX-License-Identifier: MIT
// The Windows side of TableFile.h: a handle opened with every share mode, so
// that another program may still replace or remove the table as on Linux,
// held as a C runtime descriptor for the byte-range locks.
#include "ledgerly/table/TableFile.h"
#include "platform/core/WindowsFiles.h"

#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace ledgerly {

namespace win = platform::windows;
using platform::Expected;
using platform::Result;

namespace {

// Implements the table file on Windows handles. open() wraps the handle in a C runtime descriptor,
// which then owns it; the other methods get the handle back through handleOf() for each call.
// Failures carry the text of the thread's last error, so that must be read before another system
// call can replace it.
Result lastError()
{
    return Result::failure(win::errorText(GetLastError()));
}

HANDLE handleOf(int fd)
{
    // The handle still belongs to the descriptor, so callers must not close it.
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

TableFile::Stamp stampOf(const win::FileIdentity &identity)
{
    TableFile::Stamp stamp;
    stamp.device = identity.volume;
    stamp.inode = identity.index;
    stamp.size = identity.size;
    // Counted in units of 100 ns, so 3 units become 300 ns, the unit that Stamp uses.
    stamp.modifiedNs = identity.modified100ns * 100;
    return stamp;
}

} // namespace

Expected<std::unique_ptr<TableFile>> TableFile::open(const QString &path, bool writable)
{
    win::Handle handle(win::openShared(path, writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                       OPEN_EXISTING));
    if (!handle.valid())
        return lastError();
    // Until release() below, the Handle object is the owner, so the early returns need no close of
    // their own.
    if (!win::isDiskFile(handle.get()))
        return Result::failure(QStringLiteral("It is not a regular file."));
    // Binary mode keeps the runtime from translating line ends or taking a 0x1A byte for the end
    // of the file, should the descriptor be used for reading or writing.
    const int fd =
        _open_osfhandle(intptr_t(handle.get()), (writable ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (fd < 0)
        return Result::failure(QString::fromLocal8Bit(strerror(errno)));
    // The descriptor owns the handle from here on; without the release it would be closed twice.
    handle.release();
    return std::unique_ptr<TableFile>(new TableFile(fd, path));
}

TableFile::~TableFile()
{
    // Closes the underlying handle as well.
    _close(fd_);
}

Expected<qint64> TableFile::readSome(qint64 offset, char *data, qint64 size) const
{
    const qint64 got = win::readAt(handleOf(fd_), offset, data, size);
    if (got < 0)
        return lastError();
    return got;
}

Result TableFile::writeAt(qint64 offset, QByteArrayView bytes, qint64 *written)
{
    const qint64 put = win::writeAt(handleOf(fd_), offset, bytes.data(), bytes.size());
    // A negative result means failure, and the caller's count must not go below 0, since undo()
    // uses it as a length.
    if (written)
        *written = put < 0 ? 0 : put;
    // A short write is a failure. When nothing was written and the system gives no error code, a
    // fixed text stands in, as its message would speak of success.
    if (put < bytes.size())
        return put <= 0 && GetLastError() == ERROR_SUCCESS
                   ? Result::failure(QStringLiteral("Nothing could be written."))
                   : lastError();
    return {};
}

Result TableFile::resize(qint64 size)
{
    if (!win::resize(handleOf(fd_), size))
        return lastError();
    return {};
}

Result TableFile::sync()
{
    // Needs a handle with write access, so this fails on a table opened for reading only.
    if (!FlushFileBuffers(handleOf(fd_)))
        return lastError();
    return {};
}

Expected<qint64> TableFile::size() const
{
    win::FileIdentity identity;
    if (!win::identityOf(handleOf(fd_), identity))
        return lastError();
    return identity.size;
}

TableFile::Stamp TableFile::stamp() const
{
    win::FileIdentity identity;
    // As on Linux, a default stamp with size -1 stands for a file that could not be queried.
    if (!win::identityOf(handleOf(fd_), identity))
        return {};
    return stampOf(identity);
}

bool TableFile::isStillAtItsPath() const
{
    // A file removed while others hold it open keeps its name until the last
    // handle goes, but is gone for every use.
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(handleOf(fd_), FileStandardInfo, &standard,
                                      sizeof standard) ||
        standard.DeletePending)
        return false;
    // Asking for the attributes alone is enough to learn the identity, and no access to the data
    // is requested.
    win::Handle atPath(win::openShared(path_, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
    win::FileIdentity there;
    win::FileIdentity open;
    if (!atPath.valid() || !win::identityOf(atPath.get(), there) ||
        !win::identityOf(handleOf(fd_), open))
        return false;
    // The index identifies a file within its volume only, so both must match.
    return there.volume == open.volume && there.index == open.index;
}

} // namespace ledgerly
