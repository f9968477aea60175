// SPDX-License-Identifier: MIT
// The Windows side of FileAccess.h: the wide API, and a handle's own type
// (pipes, consoles and devices such as NUL are not disk files).
#include "platform/core/FileAccess.h"
#include "platform/core/WindowsFiles.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <limits>

namespace platform {

namespace {

FileError lastError()
{
    return {FileErrorKind::System, windows::errorText(GetLastError())};
}

const FileError kIsDirectory{FileErrorKind::NotRegular, QStringLiteral("Is a directory")};
const FileError kNotRegular{FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};

bool isDirectory(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(windows::nativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens a disk file; a folder, pipe or device is refused. Opening a named
// pipe does not wait for its server, so nothing blocks here.
FileError openRegular(const QString &path, DWORD access, DWORD disposition, windows::Handle &out)
{
    if (isDirectory(path))
        return kIsDirectory;
    windows::Handle handle(windows::openShared(path, access, disposition));
    if (!handle.valid())
        return lastError();
    if (!windows::isDiskFile(handle.get()))
        return kNotRegular;
    out.reset(handle.release());
    return {};
}

} // namespace

FileRead readRegularFile(const QString &path, qint64 limit)
{
    FileRead result;
    windows::Handle handle;
    result.error = openRegular(path, GENERIC_READ, OPEN_EXISTING, handle);
    if (result.error.failed())
        return result;
    windows::FileIdentity identity;
    if (!windows::identityOf(handle.get(), identity)) {
        result.error = lastError();
        return result;
    }
    const FileError tooLarge{FileErrorKind::TooLarge, QString::fromLocal8Bit(std::strerror(EFBIG))};
    if (limit >= 0 && identity.size > limit) {
        result.error = tooLarge;
        return result;
    }
    // One byte past the limit is enough to know the file is too large, and
    // one past the size tells a file that grew.
    const qint64 cap = limit >= 0 ? limit + 1 : std::numeric_limits<qint64>::max();
    QByteArray &bytes = result.bytes;
    qint64 room = std::min<qint64>(identity.size + 1, cap);
    bytes.resize(qsizetype(room));
    qint64 have = 0;
    for (;;) {
        const qint64 got = windows::readAt(handle.get(), have, bytes.data() + have, room - have);
        if (got < 0) {
            result.bytes.clear();
            result.error = lastError();
            return result;
        }
        have += got;
        if (have < room || room == cap)
            break;
        room = std::min<qint64>(room + std::max<qint64>(room, 65536), cap);
        bytes.resize(qsizetype(room));
    }
    bytes.truncate(qsizetype(have));
    if (limit >= 0 && bytes.size() > limit) {
        result.bytes.clear();
        result.error = tooLarge;
    }
    return result;
}

FileReader::~FileReader()
{
    if (file_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(file_));
}

FileError FileReader::open(const QString &path)
{
    windows::Handle handle;
    error_ = openRegular(path, GENERIC_READ, OPEN_EXISTING, handle);
    if (error_.failed())
        return error_;
    windows::FileIdentity identity;
    if (!windows::identityOf(handle.get(), identity)) {
        error_ = lastError();
        return error_;
    }
    if (file_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(file_));
    file_ = reinterpret_cast<std::intptr_t>(handle.release());
    size_ = identity.size;
    return {};
}

qint64 FileReader::readAt(qint64 offset, char *data, qint64 size)
{
    const qint64 got = windows::readAt(reinterpret_cast<HANDLE>(file_), offset, data, size);
    if (got < 0)
        error_ = lastError();
    return got;
}

std::optional<qint64> fileSize(const QString &path)
{
    windows::Handle handle;
    if (openRegular(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, handle).failed())
        return std::nullopt;
    windows::FileIdentity identity;
    if (!windows::identityOf(handle.get(), identity))
        return std::nullopt;
    return identity.size;
}

FileError openForWriting(QFile &file, const QString &path)
{
    windows::Handle handle;
    const FileError error = openRegular(path, GENERIC_WRITE, OPEN_ALWAYS, handle);
    if (error.failed())
        return error;
    if (!windows::resize(handle.get(), 0))
        return lastError();
    const int fd = _open_osfhandle(intptr_t(handle.get()), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        return systemError(errno);
    handle.release();
    // Unbuffered, so a failing write is reported when it is made.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return {FileErrorKind::System, file.errorString()};
    }
    return {};
}

} // namespace platform
