/*
 * Finds copies left behind by saves that stopped midway, and puts them back or throws them away.
 * Entries are looked for in two places: a journal folder whose copies lie in a backup folder, and
 * the target's own folder, where entry and copy lie side by side. Both searches go through one
 * scan that reads each entry to learn its target and keeps those whose copy still exists. The
 * paths found are then handed to restore, which saves the copy over the target and discards the
 * pair only once that worked.
 */
#include "platform/UnfinishedSave.h"

#include "platform/FileSave.h"
#include "platform/SaveJournal.h"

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
    // The checks are made on the open descriptor, so they hold for the very file that is read,
    // even if its name is given to another meanwhile.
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
        // A file that shrank below the size first seen ends early and counts as unreadable, so a
        // partial copy is never returned.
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

// The entries in one folder whose names end with suffix and, when wanted is
// given, that name that file; a save still running holds its entry locked and
// is left out.
QList<UnfinishedSave> entriesIn(int folder, const QString &folderPath,
                                const QString &copyFolderPath, const QByteArray &suffix,
                                const QByteArray &prefix, const std::optional<Identity> &wanted)
{
    QList<UnfinishedSave> found;
    // closedir() closes the descriptor given to fdopendir(), so the stream gets a duplicate;
    // folder itself is still needed for openat() and is closed by the caller.
    DIR *dir = folder >= 0 ? ::fdopendir(::dup(folder)) : nullptr;
    if (!dir)
        return found;
    while (const dirent *item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == ".." || !name.endsWith(suffix) || !name.startsWith(prefix))
            continue;
        // O_NOFOLLOW refuses a symlink, and O_NONBLOCK keeps a FIFO of a matching name from
        // halting the scan.
        const int fd =
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const std::optional<QByteArray> bytes = readPlain(fd, kMaxEntry);
        const std::optional<QString> target =
            bytes ? SaveJournal::targetOf(*bytes) : std::optional<QString>();
        const QByteArray copyName = name.left(name.size() - suffix.size());
        const UnfinishedSave save{target.value_or(QString()),
                                  copyFolderPath + u'/' + QFile::decodeName(copyName),
                                  folderPath + u'/' + QFile::decodeName(name)};
        // An entry whose target no longer exists has no identity, so it matches no wanted file; it
        // is listed only when all are asked for.
        if (target && (!wanted || identityOf(*target) == wanted)) {
            struct stat info = {};
            // Errors other than ENOENT leave the entry alone, neither listed nor removed, since
            // the copy may still be there.
            if (::lstat(QFile::encodeName(save.copy).constData(), &info) == 0)
                found.append(save);
            else if (errno == ENOENT)
                // Stopped while tidying up after the file was whole again.
                ::unlinkat(folder, name.constData(), 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
    return found;
}

QList<UnfinishedSave> cachedEntries(const std::optional<Identity> &wanted)
{
    const auto entries = openJournalFolder(PrivateFolder::Missing::Skip);
    const auto backups = openBackupFolder(PrivateFolder::Missing::Skip);
    if (!entries || !backups)
        return {};
    return entriesIn(entries->fd(), entries->path(), backups->path(), {}, {}, wanted);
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
    // For notes.txt the prefix is "notes.txt.", which entries of a file named notes.txt.old would
    // share, so the identity is compared as well.
    found += entriesIn(folder, folderPath, folderPath, SaveJournal::kBesideSuffix,
                       QFile::encodeName(QFileInfo(target).fileName()) + '.', identity);
    if (folder >= 0)
        ::close(folder);
    return found;
}

FileError restoreUnfinishedSave(const UnfinishedSave &save)
{
    const int fd =
        ::open(QFile::encodeName(save.copy).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    // readPlain() can refuse a file without any system call failing; errno then still holds EIO
    // instead of a stale or zero value.
    errno = EIO;
    const std::optional<QByteArray> old = readPlain(fd, std::numeric_limits<qsizetype>::max());
    const FileError unreadable = systemError(errno);
    ::close(fd);
    if (!old)
        return unreadable;
    const FileError error = saveFile(save.target, *old);
    if (!error.failed())
        discardUnfinishedSave(save);
    return error;
}

void discardUnfinishedSave(const UnfinishedSave &save)
{
    // The copy goes first: if this stops halfway, the entry left without a copy is removed by the
    // next scan that reads it.
    QFile::remove(save.copy);
    QFile::remove(save.entry);
}

} // namespace platform
