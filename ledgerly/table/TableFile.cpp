// SPDX-License-Identifier: MIT
#include "ledgerly/table/TableFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ledgerly {

namespace {

using platform::Expected;
using platform::Result;

// Implements the table file on POSIX calls, with the descriptor as the one thing the methods share
// besides the path. Reads and writes name their offset and leave the file position alone, so their
// order does not matter to one another. Interrupted reads, writes and resizes are repeated, and
// other errors come back as the system's own text.
Result systemError(int code)
{
    return Result::failure(QString::fromLocal8Bit(std::strerror(code)));
}

TableFile::Stamp stampOf(const struct stat &info)
{
    TableFile::Stamp stamp;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

Expected<std::unique_ptr<TableFile>> TableFile::open(const QString &path, bool writable)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO put in the table's place must not hang.
    const int fd =
        ::open(name.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return systemError(errno);
    struct stat info
    {
    };
    // Asks the open descriptor, not the path, so the answer holds for the very file that was
    // opened.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Result::failure(QStringLiteral("It is not a regular file."));
    }
    // The flag was needed for the open alone, so it is cleared once the file is known to be a
    // regular one.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<TableFile>(new TableFile(fd, path));
}

TableFile::~TableFile()
{
    ::close(fd_);
}

Expected<qint64> TableFile::readSome(qint64 offset, char *data, qint64 size) const
{
    qint64 done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped until
    // size is reached or a 0 marks the end of the file.
    while (done < size) {
        const ssize_t got = pread(fd_, data + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemError(errno);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

Result TableFile::writeAt(qint64 offset, QByteArrayView bytes, qint64 *written)
{
    qint64 done = 0;
    Result result;
    while (done < bytes.size()) {
        const ssize_t put =
            pwrite(fd_, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too, or the loop could run forever.
        if (put <= 0) {
            result = put < 0 ? systemError(errno)
                             : Result::failure(QStringLiteral("Nothing could be written."));
            break;
        }
        done += put;
    }
    // Set on success and failure alike: ReversibleWrites needs the count of a partial write to
    // know how much to put back.
    if (written)
        *written = done;
    return result;
}

Result TableFile::resize(qint64 size)
{
    while (ftruncate(fd_, off_t(size)) != 0) {
        if (errno != EINTR)
            return systemError(errno);
    }
    return {};
}

Result TableFile::sync()
{
    // Waits for the data and the metadata needed to read it back, such as a new length, but not
    // for the time stamps.
    if (fdatasync(fd_) != 0)
        return systemError(errno);
    return {};
}

Expected<qint64> TableFile::size() const
{
    struct stat info
    {
    };
    if (fstat(fd_, &info) != 0)
        return systemError(errno);
    return qint64(info.st_size);
}

TableFile::Stamp TableFile::stamp() const
{
    struct stat info
    {
    };
    // The default stamp has size -1, which no real file has, so it cannot equal that of a readable
    // file.
    if (fstat(fd_, &info) != 0)
        return {};
    return stampOf(info);
}

bool TableFile::isStillAtItsPath() const
{
    struct stat atPath
    {
    };
    struct stat open
    {
    };
    if (stat(QFile::encodeName(path_).constData(), &atPath) != 0 || fstat(fd_, &open) != 0)
        return false;
    // Both numbers are needed, as an inode number is unique only within its device. A new file
    // renamed over the path has another inode and so gives false.
    return atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino;
}

} // namespace ledgerly
