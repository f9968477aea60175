// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace platform {

// What a file was at one moment: which file (device and inode), how long and
// when it was last written, to the nanosecond. Another program's save changes
// at least one of these, whether it rewrites the file or renames a new one
// over it.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the file at path (symlinks followed); nullopt when it is
// missing or cannot be examined.
std::optional<FileStamp> fileStamp(const QString &path);
// The stamp of an open file.
std::optional<FileStamp> fileStampOf(int fd);

} // namespace platform
