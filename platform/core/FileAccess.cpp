// SPDX-License-Identifier: MIT
#include "platform/core/FileAccess.h"

#include "platform/core/LargePages.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace platform {

namespace {

// These refusals come from a check and not from a failed call, so errno says nothing and the text
// is given here.
FileError notRegular(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return {FileErrorKind::NotRegular, QStringLiteral("Is a directory")};
    return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
}

// Kernel pseudo-files claim to be regular but report a size of 0 and produce
// text without end or without a fixed length.
#ifdef __linux__
bool isPseudoFileSystem(const struct statfs &fs)
{
    return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC;
}
#endif

// If the file system cannot be queried, the file counts as an ordinary one. Outside Linux the
// answer is always no.
bool isPseudoFile(int fd)
{
#ifdef __linux__
    struct statfs fs = {};
    return fstatfs(fd, &fs) == 0 && isPseudoFileSystem(fs);
#else
    (void)fd;
    return false;
#endif
}

bool isPseudoFile(const QByteArray &path)
{
#ifdef __linux__
    struct statfs fs = {};
    return statfs(path.constData(), &fs) == 0 && isPseudoFileSystem(fs);
#else
    (void)path;
    return false;
#endif
}

// Owns one descriptor and closes it on every way out; -1 means it holds none. It cannot be copied,
// as two owners would close the same number twice, and by then it may belong to another file.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor no longer closes what the caller has taken over.
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Opens a path that stat() says is a regular file, without blocking should it
// have become a FIFO meanwhile, and checks the opened file again.
FileError openRegular(const QString &path, int flags, Descriptor &out, struct stat &info)
{
    const QByteArray native = QFile::encodeName(path);
    // A failed stat() is not an error yet: the path may be missing and about to be created by
    // O_CREAT, and otherwise open() reports the reason.
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return notRegular(info);
    const int fd = ::open(native.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemError(errno);
    Descriptor opened(fd);
    // Replaces what stat() found by path, so the size handed to the caller is that of the file
    // actually opened.
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info);
    if (isPseudoFile(fd))
        return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
    // The descriptor is passed on only after all checks; on the earlier returns opened closes it
    // and out is untouched.
    out.reset(opened.release());
    return {};
}

} // namespace

// With limit 10 and a file of 4 bytes, cap is 11 and the buffer 5: one read gives 4 bytes, the
// next gives 0 and ends the loop. If the file grows past the limit meanwhile, reading stops at 11
// bytes and it is refused.
FileRead readRegularFile(const QString &path, qint64 limit)
{
    FileRead result;
    Descriptor fd(-1);
    struct stat info = {};
    result.error = openRegular(path, O_RDONLY, fd, info);
    if (result.error.failed())
        return result;
    const FileError tooLarge{FileErrorKind::TooLarge, QString::fromLocal8Bit(std::strerror(EFBIG))};
    if (limit >= 0 && info.st_size > limit) {
        result.error = tooLarge;
        return result;
    }
    // One byte past the limit is enough to know the file is too large.
    const qint64 cap = limit >= 0 ? limit + 1 : std::numeric_limits<qint64>::max();
    // Straight into the final buffer, sized for the whole file and one byte
    // more to see its end; it grows only for a file that grows meanwhile.
    QByteArray &bytes = result.bytes;
    bytes.resize(qsizetype(std::min<qint64>(info.st_size + 1, cap)));
    preferLargePages(bytes.data(), bytes.size());
    qsizetype got = 0;
    while (got < cap) {
        // A full buffer must grow before the next read, because a read of zero bytes would look
        // like the end of the file. It grows by at least 65536 bytes and doubles beyond that, but
        // never passes cap.
        if (got == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(cap, got + std::max<qsizetype>(got, 65536))));
        const ssize_t n = ::read(fd.get(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.bytes.clear();
            result.error = systemError(errno);
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    // Cuts off the spare byte and any room that was not filled.
    bytes.truncate(got);
    if (limit >= 0 && bytes.size() > limit) {
        result.bytes.clear();
        result.error = tooLarge;
    }
    return result;
}

FileReader::~FileReader()
{
    if (file_ >= 0)
        ::close(int(file_));
}

// A file opened earlier is closed only once the new one has passed its checks. After a failure the
// reader still holds the old file and its size, with error() describing the failed attempt.
FileError FileReader::open(const QString &path)
{
    Descriptor fd(-1);
    struct stat info = {};
    error_ = openRegular(path, O_RDONLY, fd, info);
    if (error_.failed())
        return error_;
    if (file_ >= 0)
        ::close(int(file_));
    file_ = fd.release();
    size_ = info.st_size;
    return {};
}

// pread() takes its own offset and moves no shared position, so parts can be read in any order.
// One call may give fewer bytes than asked for before the end, so a caller that needs them all
// must loop. A success does not clear an earlier error().
qint64 FileReader::readAt(qint64 offset, char *data, qint64 size)
{
    for (;;) {
        const ssize_t n = ::pread(int(file_), data, size_t(size), off_t(offset));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error_ = systemError(errno);
            return -1;
        }
    }
}

std::optional<qint64> fileSize(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    // Works by path without opening the file, so the file itself need not be readable.
    // Pseudo-files are left out because their reported size does not tell how much they hold.
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || isPseudoFile(native))
        return std::nullopt;
    return info.st_size;
}

FileError openForWriting(QFile &file, const QString &path)
{
    Descriptor fd(-1);
    struct stat info = {};
    const FileError error = openRegular(path, O_WRONLY | O_CREAT, fd, info);
    if (error.failed())
        return error;
    // Emptied here instead of with O_TRUNC, so that a file refused by the checks keeps its
    // contents.
    if (::ftruncate(fd.get(), 0) != 0)
        return systemError(errno);
    // Unbuffered, so a failing write is reported when it is made.
    if (!file.open(fd.get(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle))
        return {FileErrorKind::System, file.errorString()};
    // QFile closes the descriptor from here on. Until its open() has succeeded, fd keeps ownership
    // and closes it on the error return.
    fd.release();
    return {};
}

} // namespace platform
