// SPDX-License-Identifier: MIT
#include "platform/core/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Walks from root to the innermost folder one descriptor at a time, so each name is looked up
// inside the folder already opened. A step that fails leaves fd_ at -1 and path_ empty, which
// isOpen() reports as closed and sync() as false.
PrivateFolder::PrivateFolder(const QString &root, const QStringList &below, Missing missing)
{
    const bool create = missing == Missing::Create;
    if (root.isEmpty() || (create && !QDir().mkpath(root)))
        return;
    // The root is the user's own cache folder, which may itself be a link.
    int fd = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString path = root;
    for (const QString &name : below) {
        if (fd < 0)
            return;
        const QByteArray native = QFile::encodeName(name);
        // EEXIST is no failure here: a folder already there goes through the same checks below as
        // a new one.
        if (create && ::mkdirat(fd, native.constData(), 0700) != 0 && errno != EEXIST) {
            ::close(fd);
            return;
        }
        // O_NOFOLLOW makes a link fail here; type and owner are then read from the opened folder,
        // not from its name.
        const int next =
            ::openat(fd, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        struct stat info = {};
        if (fd >= 0 &&
            (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())) {
            ::close(fd);
            fd = -1;
        }
        path += u'/' + name;
    }
    fd_ = fd;
    if (fd_ >= 0)
        path_ = path;
}

PrivateFolder::~PrivateFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool PrivateFolder::sync() const
{
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

} // namespace platform
