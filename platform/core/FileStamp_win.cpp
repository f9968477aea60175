// SPDX-License-Identifier: MIT
// The Windows side of FileStamp.h: the volume serial and file index tell one
// file from another, the last write time comes in 100 ns steps.
#include "platform/core/FileStamp.h"
#include "platform/core/WindowsFiles.h"

#include <io.h>

namespace platform {

namespace windows {

// FILETIME counts 100 ns steps since 1601; the stamp only compares, so the
// epoch stays.
std::optional<FileStamp> stampOf(HANDLE handle)
{
    windows::FileIdentity identity;
    if (!windows::identityOf(handle, identity))
        return std::nullopt;
    return FileStamp{identity.volume, identity.index, identity.size,
                     identity.modified100ns / 10'000'000,
                     (identity.modified100ns % 10'000'000) * 100};
}

} // namespace windows

std::optional<FileStamp> fileStamp(const QString &path)
{
    // Links are followed; a folder opens only with backup semantics.
    const windows::Handle handle(
        CreateFileW(windows::nativePath(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle.valid())
        return std::nullopt;
    return windows::stampOf(handle.get());
}

std::optional<FileStamp> fileStampOf(int fd)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return windows::stampOf(handle);
}

} // namespace platform
