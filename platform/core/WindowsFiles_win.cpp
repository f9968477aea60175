// SPDX-License-Identifier: MIT
#include "platform/core/WindowsFiles.h"

#include <QDir>

#include <algorithm>

namespace platform::windows {

std::wstring nativePath(const QString &path)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
    // Devices (NUL, CON, \\.\pipe\...) and UNC paths keep their own form; a
    // drive path gets the prefix that lifts the MAX_PATH limit.
    if (native.startsWith(QLatin1String("\\\\")))
        native = QDir::toNativeSeparators(path);
    else if (native.size() > 2 && native.at(1) == u':')
        native.prepend(QLatin1String("\\\\?\\"));
    else
        native = QDir::toNativeSeparators(path);
    return native.toStdWString();
}

QString errorText(DWORD code)
{
    wchar_t *text = nullptr;
    // The system allocates the buffer and stores its address in text, hence the cast.
    // IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are passed for them.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message = n > 0 ? QString::fromWCharArray(text, int(n)).trimmed() : QString();
    // Still null when no message was found, which LocalFree accepts.
    LocalFree(text);
    if (message.isEmpty())
        message = QStringLiteral("Windows error %1").arg(code);
    return message;
}

HANDLE openShared(const QString &path, DWORD access, DWORD disposition)
{
    return CreateFileW(nativePath(path).c_str(), access,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool isDiskFile(HANDLE handle)
{
    return GetFileType(handle) == FILE_TYPE_DISK;
}

bool identityOf(HANDLE handle, FileIdentity &identity)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
        return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identity.modified100ns = qint64((quint64(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                    info.ftLastWriteTime.dwLowDateTime);
    identity.links = info.nNumberOfLinks;
    identity.attributes = info.dwFileAttributes;
    return true;
}

namespace {

// Splits a 64-bit offset into the two halves a positioned read or write takes: 5 GiB (0x140000000)
// gives Offset 0x40000000 and OffsetHigh 1.
OVERLAPPED at(qint64 offset)
{
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(offset) >> 32);
    return where;
}

// One call moves at most this much, well inside a DWORD.
constexpr qint64 kMaxChunk = 1 << 30;

} // namespace

qint64 readAt(HANDLE handle, qint64 offset, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        OVERLAPPED where = at(offset + done);
        DWORD got = 0;
        // A request of 2.5 GiB takes at least three calls, of 1, 1 and 0.5 GiB; a short read just
        // goes round again from the new offset.
        if (!ReadFile(handle, data + done, DWORD(std::min(size - done, kMaxChunk)), &got, &where)) {
            // A read that starts at or past the end fails with this code when given an OVERLAPPED,
            // so it counts as the end of the file and not as an error.
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

qint64 writeAt(HANDLE handle, qint64 offset, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        OVERLAPPED where = at(offset + done);
        DWORD put = 0;
        // A failure after some bytes went out returns their count, and -1 only when none did, so
        // callers must compare the result with size.
        if (!WriteFile(handle, data + done, DWORD(std::min(size - done, kMaxChunk)), &put, &where))
            return done > 0 ? done : -1;
        if (put == 0) {
            // The call itself succeeded and left no error code, so one is set to explain the short
            // count.
            SetLastError(ERROR_DISK_FULL);
            return done;
        }
        done += put;
    }
    return done;
}

bool resize(HANDLE handle, qint64 size)
{
    // Sets the end directly, without moving the handle's file pointer as SetEndOfFile would
    // require.
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end);
}

} // namespace platform::windows
