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

namespace {

QString lastError()
{
    return win::errorText(GetLastError());
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

TableFile::Stamp stampOf(const win::FileIdentity &identity)
{
    TableFile::Stamp stamp;
    stamp.device = identity.volume;
    stamp.inode = identity.index;
    stamp.size = identity.size;
    stamp.modifiedNs = identity.modified100ns * 100;
    return stamp;
}

} // namespace

std::unique_ptr<TableFile> TableFile::open(const QString &path, bool writable, QString *error)
{
    win::Handle handle(win::openShared(path, writable ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                       OPEN_EXISTING));
    if (!handle.valid()) {
        *error = lastError();
        return nullptr;
    }
    if (!win::isDiskFile(handle.get())) {
        *error = QStringLiteral("It is not a regular file.");
        return nullptr;
    }
    const int fd =
        _open_osfhandle(intptr_t(handle.get()), (writable ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    handle.release();
    return std::unique_ptr<TableFile>(new TableFile(fd, path));
}

TableFile::~TableFile()
{
    _close(fd_);
}

qint64 TableFile::readSome(qint64 offset, char *data, qint64 size, QString *error) const
{
    const qint64 got = win::readAt(handleOf(fd_), offset, data, size);
    if (got < 0)
        *error = lastError();
    return got;
}

qint64 TableFile::writeAt(qint64 offset, QByteArrayView bytes, QString *error)
{
    const qint64 put = win::writeAt(handleOf(fd_), offset, bytes.data(), bytes.size());
    if (put < bytes.size())
        *error = put <= 0 && GetLastError() == ERROR_SUCCESS
                     ? QStringLiteral("Nothing could be written.")
                     : lastError();
    return put < 0 ? 0 : put;
}

bool TableFile::resize(qint64 size, QString *error)
{
    if (!win::resize(handleOf(fd_), size)) {
        *error = lastError();
        return false;
    }
    return true;
}

bool TableFile::sync(QString *error)
{
    if (!FlushFileBuffers(handleOf(fd_))) {
        *error = lastError();
        return false;
    }
    return true;
}

qint64 TableFile::size(QString *error) const
{
    win::FileIdentity identity;
    if (!win::identityOf(handleOf(fd_), identity)) {
        *error = lastError();
        return -1;
    }
    return identity.size;
}

TableFile::Stamp TableFile::stamp() const
{
    win::FileIdentity identity;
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
    win::Handle atPath(win::openShared(path_, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
    win::FileIdentity there;
    win::FileIdentity open;
    if (!atPath.valid() || !win::identityOf(atPath.get(), there) ||
        !win::identityOf(handleOf(fd_), open))
        return false;
    return there.volume == open.volume && there.index == open.index;
}

} // namespace ledgerly
