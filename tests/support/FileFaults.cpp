// SPDX-License-Identifier: MIT
#include "tests/support/FileFaults.h"

#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace inkhold::test {

// Makes writes fail while an object lives, and undoes that in the destructor. ReadOnlyFile acts on
// one file, by the immutable flag for root and by permissions for others; DiskFull changes a limit
// and a signal handler of the whole process, so overlapping objects must end in reverse order.
ReadOnlyFile::ReadOnlyFile(const QString &path) : path_(path)
{
    if (geteuid() == 0) {
        immutable_ = true;
        active_ = setImmutable(true);
    } else {
        active_ = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (!active_)
        return;
    // The earlier mode is not kept: the file comes back with read and write for its owner alone.
    if (immutable_)
        setImmutable(false);
    else
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadUser | QFileDevice::WriteUser);
}

bool ReadOnlyFile::setImmutable(bool on) const
{
    // Opened for reading only, since an immutable file refuses to open for writing and the flag
    // could then not be cleared.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool DiskFull::available()
{
    return true;
}

DiskFull::DiskFull(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &old_);
    // Past the limit a write fails with EFBIG instead of killing the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. The hard one stays, so the destructor may raise it again.
    rlimit small = old_;
    small.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
}

DiskFull::~DiskFull()
{
    // The limit goes back first, while SIGXFSZ is still ignored.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
}

} // namespace inkhold::test
