// SPDX-License-Identifier: MIT
#pragma once

// Windows only: the wide file API behind platform/'s file access, saves and tables.

#include "platform/core/FileStamp.h"

#include <QString>

#include <string>

#include <windows.h>

namespace platform::windows {

// The path as the wide API takes it: backslashes, and the long-path prefix so
// that names past MAX_PATH work too.
std::wstring nativePath(const QString &path);
// The system's description of an error code from GetLastError().
QString errorText(DWORD code);

// Opens a file shared for reading, writing and deleting (so that others may
// still replace or remove it, as on Linux); INVALID_HANDLE_VALUE with
// GetLastError() set on failure. Devices and pipes open as well: ask
// isDiskFile().
HANDLE openShared(const QString &path, DWORD access, DWORD disposition);
// A file on a disk, not a pipe, console or other device.
bool isDiskFile(HANDLE handle);

// What tells one file from another (volume serial and file index) and one
// state of it from another (size, last write time in 100 ns steps).
struct FileIdentity
{
    quint64 volume = 0;
    quint64 index = 0;
    qint64 size = -1;
    qint64 modified100ns = 0;
    quint32 links = 0;
    quint32 attributes = 0;
};
bool identityOf(HANDLE handle, FileIdentity &identity);
// The same as a FileStamp (FileStamp_win.cpp).
std::optional<FileStamp> stampOf(HANDLE handle);

// Reads or writes all of size bytes at offset, as far as the file allows;
// the count done, -1 on an error with GetLastError() set.
qint64 readAt(HANDLE handle, qint64 offset, char *data, qint64 size);
qint64 writeAt(HANDLE handle, qint64 offset, const char *data, qint64 size);
bool resize(HANDLE handle, qint64 size);

// Owns a handle.
class Handle
{
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (valid())
            CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

} // namespace platform::windows
