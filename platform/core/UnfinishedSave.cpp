// SPDX-License-Identifier: MIT
#include "platform/core/UnfinishedSave.h"

#include "platform/core/FileSave.h"
#include "platform/core/SaveJournal.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qsizetype kMaxEntry = 64 * 1024;

// A regular file of the user's own read whole; nullopt for anything else (one
// planted beside a file by someone who may write in its folder).
std::optional<QByteArray> readPlain(int fd, qsizetype limit)
{
    struct stat info = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_size > limit)
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), '\0');
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return bytes;
}

// Which file a path leads to, whatever link or name it goes by.
struct Identity
{
    dev_t device;
    ino_t inode;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identityOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
}

// The unfinished save an entry in folder records, when it is one of a save
// that is not running (a running save holds its entry locked) and, when
// wanted is given, of that file.
std::optional<UnfinishedSave> readEntry(int folder, const QString &folderPath,
                                        const QString &copyFolderPath, const QByteArray &name,
                                        const std::optional<Identity> &wanted)
{
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<UnfinishedSave> found;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const std::optional<QByteArray> bytes = readPlain(fd, kMaxEntry);
        const auto entry = bytes ? SaveJournal::readEntry(*bytes) : std::nullopt;
        if (entry && (!wanted || identityOf(entry->target) == wanted)) {
            const UnfinishedSave save{entry->target,
                                      copyFolderPath + u'/' + QFile::decodeName(entry->copyName),
                                      folderPath + u'/' + QFile::decodeName(name)};
            struct stat info = {};
            if (::lstat(QFile::encodeName(save.copy).constData(), &info) == 0)
                found = save;
            else if (errno == ENOENT)
                // Stopped while tidying up after the file was whole again.
                ::unlinkat(folder, name.constData(), 0);
        }
    }
    ::close(fd);
    return found;
}

QList<UnfinishedSave> cachedEntries(const std::optional<Identity> &wanted)
{
    QList<UnfinishedSave> found;
    const auto entries = openJournalFolder(PrivateFolder::Missing::Skip);
    const auto backups = openBackupFolder(PrivateFolder::Missing::Skip);
    DIR *dir = entries && backups ? ::fdopendir(::dup(entries->fd())) : nullptr;
    if (!dir)
        return found;
    while (const dirent *item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        if (auto save = readEntry(entries->fd(), entries->path(), backups->path(), name, wanted))
            found.append(*save);
    }
    ::closedir(dir);
    return found;
}

} // namespace

QList<UnfinishedSave> unfinishedSaves()
{
    return cachedEntries(std::nullopt);
}

QList<UnfinishedSave> unfinishedSavesOf(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const std::optional<Identity> identity = identityOf(path);
    if (target.isEmpty() || !identity)
        return {};
    QList<UnfinishedSave> found = cachedEntries(identity);
    const QString folderPath = QFileInfo(target).absolutePath();
    const int folder =
        ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return found;
    if (auto save = readEntry(folder, folderPath, folderPath, SaveJournal::besideEntryName(target),
                              identity))
        found.append(*save);
    ::close(folder);
    return found;
}

FileError restoreUnfinishedSave(const UnfinishedSave &save)
{
    const int fd =
        ::open(QFile::encodeName(save.copy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    errno = EIO;
    const std::optional<QByteArray> old = readPlain(fd, std::numeric_limits<qsizetype>::max());
    const FileError unreadable = systemError(errno);
    ::close(fd);
    if (!old)
        return unreadable;
    // The journal still covers the file while its old bytes go back.
    const FileError error = saveFile(save.target, *old, nullptr, OldBytes::AlreadyKept);
    if (!error.failed())
        discardUnfinishedSave(save);
    return error;
}

void discardUnfinishedSave(const UnfinishedSave &save)
{
    QFile::remove(save.copy);
    QFile::remove(save.entry);
}

} // namespace platform
