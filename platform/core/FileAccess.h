// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class QFile;

namespace platform {

enum class FileErrorKind {
    None,
    // A FIFO, device, folder, socket or kernel pseudo-file (/proc, /sys).
    NotRegular,
    // More bytes than the reader accepts.
    TooLarge,
    // Anything the system refused (missing, no access, I/O error, full disk).
    System,
};

// What went wrong with a file, and the system's description of it.
struct [[nodiscard]] FileError
{
    FileErrorKind kind = FileErrorKind::None;
    QString text;

    bool failed() const { return kind != FileErrorKind::None; }
};

struct FileRead
{
    QByteArray bytes;
    FileError error;
};

inline constexpr qint64 kAnySize = -1;

// Reads a regular file whole (symlinks followed), refusing anything else
// without blocking on it. With a limit, at most limit + 1 bytes are read and a
// file holding more than limit bytes is refused as too large, even one that
// grows while it is read.
FileRead readRegularFile(const QString &path, qint64 limit = kAnySize);
// Size of a regular file (symlinks followed); nullopt when it is missing or
// not a regular file.
std::optional<qint64> fileSize(const QString &path);
// Opens a regular file for writing from its start, created when missing and
// emptied when it exists; a FIFO or device is refused and never opened.
FileError openForWriting(QFile &file, const QString &path);

// A regular file read in parts, for readers that need not hold it whole:
// opened and refused as readRegularFile opens and refuses it.
class FileReader
{
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    FileError open(const QString &path);
    // The size when it was opened; it may grow or shrink meanwhile.
    qint64 sizeAtOpen() const { return size_; }
    // Up to size bytes from offset into data: how many were read (0 at the
    // end), or -1 with error() telling why.
    qint64 readAt(qint64 offset, char *data, qint64 size);
    const FileError &error() const { return error_; }

private:
    // The descriptor, or on Windows the handle.
    std::intptr_t file_ = -1;
    qint64 size_ = 0;
    FileError error_;
};

// The error for a failed system call, from errno.
FileError systemError(int errorNumber);

} // namespace platform
