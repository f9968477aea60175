// SPDX-License-Identifier: MIT
// The read-only attribute binds every user on Windows, administrators too.
#include "tests/support/FileFaults.h"

#include "platform/core/WindowsFiles.h"

namespace inkhold::test {

namespace {

bool setReadOnly(const QString &path, bool on)
{
    const std::wstring native = platform::windows::nativePath(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD changed =
        on ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesW(native.c_str(), changed);
}

// Whether the file can still be opened for writing.
bool writable(const QString &path)
{
    platform::windows::Handle handle(
        platform::windows::openShared(path, GENERIC_WRITE, OPEN_EXISTING));
    return handle.valid();
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString &path) : path_(path)
{
    active_ = setReadOnly(path, true);
    // Wine keeps the attribute in the Unix mode bits, which do not bind root.
    if (active_ && writable(path)) {
        setReadOnly(path, false);
        active_ = false;
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (active_)
        setReadOnly(path_, false);
}

bool DiskFull::available()
{
    return false;
}

DiskFull::DiskFull(qint64)
{
    qFatal("DiskFull has no Windows counterpart: the test must ask DiskFull::available()");
}

DiskFull::~DiskFull() = default;

} // namespace inkhold::test
