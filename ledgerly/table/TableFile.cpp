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

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

TableFile::Stamp stampOf(const struct stat &info)
{
    TableFile::Stamp stamp;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

} // namespace

std::unique_ptr<TableFile> TableFile::open(const QString &path, bool writable, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO put in the table's place must not hang.
    const int fd =
        ::open(name.constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = systemError(errno);
        return nullptr;
    }
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("It is not a regular file.");
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<TableFile>(new TableFile(fd, path));
}

TableFile::~TableFile()
{
    ::close(fd_);
}

qint64 TableFile::readSome(qint64 offset, char *data, qint64 size, QString *error) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = pread(fd_, data + done, size_t(size - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = systemError(errno);
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

qint64 TableFile::writeAt(qint64 offset, QByteArrayView bytes, QString *error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            pwrite(fd_, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            *error = put < 0 ? systemError(errno) : QStringLiteral("Nothing could be written.");
            break;
        }
        done += put;
    }
    return done;
}

bool TableFile::resize(qint64 size, QString *error)
{
    while (ftruncate(fd_, off_t(size)) != 0) {
        if (errno != EINTR) {
            *error = systemError(errno);
            return false;
        }
    }
    return true;
}

bool TableFile::sync(QString *error)
{
    if (fdatasync(fd_) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

qint64 TableFile::size(QString *error) const
{
    struct stat info
    {
    };
    if (fstat(fd_, &info) != 0) {
        *error = systemError(errno);
        return -1;
    }
    return qint64(info.st_size);
}

TableFile::Stamp TableFile::stamp() const
{
    struct stat info
    {
    };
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
    return atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino;
}

} // namespace ledgerly
