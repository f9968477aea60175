// SPDX-License-Identifier: MIT
#include "platform/core/FileSave.h"

#include "platform/core/SaveJournal.h"
#include "platform/core/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// saveFile() sorts the path: a missing file is created, a folder or special file is refused, and a
// regular one is replaced or rewritten. replaceAtomically() is tried first when
// replaceKeepsIdentity() agrees and readAttributes() succeeds; a CannotKeepIdentity result, like
// either of those failing, leads to rewriteInPlace(). That one overwrites the existing inode, with
// the old bytes read into memory and, on request, into a SaveJournal first. Success on both routes
// is an empty FileError, and the stamp is taken from the descriptor that was written.
FileError qtError(const QFileDevice &file)
{
    return {FileErrorKind::System, file.errorString()};
}

struct Attribute
{
    QByteArray name;
    QByteArray value;
};

// The file's extended attributes; nullopt when they cannot be read.
std::optional<std::vector<Attribute>> readAttributes(const QByteArray &native)
{
    std::vector<Attribute> attributes;
    const ssize_t listSize = ::listxattr(native.constData(), nullptr, 0);
    // A file system without extended attributes has none to lose, so it counts as an empty list,
    // not a failure.
    if (listSize < 0)
        return errno == ENOTSUP ? std::optional(attributes) : std::nullopt;
    QByteArray names(qsizetype(listSize), '\0');
    const ssize_t got = ::listxattr(native.constData(), names.data(), size_t(names.size()));
    if (got < 0)
        return std::nullopt;
    names.truncate(qsizetype(got));
    // Each name ends in a NUL, so two names split into three pieces, the last one empty and
    // skipped.
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t valueSize = ::getxattr(native.constData(), name.constData(), nullptr, 0);
        if (valueSize < 0)
            return std::nullopt;
        QByteArray value(qsizetype(valueSize), '\0');
        const ssize_t read =
            ::getxattr(native.constData(), name.constData(), value.data(), size_t(value.size()));
        if (read < 0)
            return std::nullopt;
        value.truncate(qsizetype(read));
        attributes.push_back({name, value});
    }
    return attributes;
}

// Whether a new file in the same folder, made by this process, would carry
// the same owner and group and could replace the old one.
bool replaceKeepsIdentity(const QString &target, const struct stat &info)
{
    // A rename would leave other hard links on the old inode, and a new file would belong to the
    // saver, so any mismatch rules the replace out.
    if (info.st_nlink != 1 || info.st_uid != ::geteuid() || info.st_gid != ::getegid())
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    return ::access(folder.constData(), W_OK | X_OK) == 0;
}

// Failed ends the save with error set; CannotKeepIdentity leaves error alone and sends saveFile()
// on to the in-place rewrite.
enum class Replaced { Done, Failed, CannotKeepIdentity };

Replaced replaceAtomically(const QString &target, const QByteArray &bytes,
                           const std::vector<Attribute> &attributes, FileError &error,
                           FileStamp *stamp)
{
    QSaveFile file(target);
    // Unbuffered, so a short write (a full disk) shows in write()'s result;
    // a buffered flush can lose it and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = qtError(file);
        return Replaced::Failed;
    }
    for (const Attribute &attribute : attributes) {
        if (::fsetxattr(file.handle(), attribute.name.constData(), attribute.value.constData(),
                        size_t(attribute.value.size()), 0) != 0) {
            file.cancelWriting();
            return Replaced::CannotKeepIdentity;
        }
    }
    qint64 written = 0;
    // write() may take only part: of 10 bytes it might accept 6, and the next round offers the
    // remaining 4. Empty bytes skip the loop and commit an empty file.
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            error = qtError(file);
            file.cancelWriting();
            return Replaced::Failed;
        }
        written += n;
    }
    // The new file keeps its inode, size and time through the rename.
    const std::optional<FileStamp> made = fileStampOf(int(file.handle()));
    if (!file.commit()) {
        error = qtError(file);
        return Replaced::Failed;
    }
    // The save has succeeded by now, so a stamp that could not be read becomes a default one, not
    // an error.
    if (stamp)
        *stamp = made.value_or(FileStamp{});
    return Replaced::Done;
}

FileError rewriteInPlace(const QString &target, const QByteArray &bytes, FileStamp *written,
                         OldBytes kept)
{
    QFile file(target);
    const QByteArray native = QFile::encodeName(target);
    const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    if (!file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return qtError(file);
    }
    struct stat info = {};
    // Checked again on the descriptor, since the path may name something else by now than when
    // saveFile() looked.
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    if (!S_ISREG(info.st_mode))
        return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return qtError(file);

    // Until the new bytes are whole and on disk, the journal can bring the
    // old ones back after a crash.
    FileError error;
    std::unique_ptr<SaveJournal> journal;
    if (kept == OldBytes::KeepCopy) {
        journal = SaveJournal::begin(target, old, error);
        if (!journal)
            return error;
    }
    // Each step runs only if the ones before it worked. Writing comes before cutting: going from
    // 10 bytes to 4, the file holds the new 4 and the old last 6 until ftruncate.
    bool done = writeAllAt(fd, bytes);
    if (done)
        reachSaveStep(SaveStep::NewBytesWritten);
    done = done && ::ftruncate(fd, bytes.size()) == 0;
    if (done)
        reachSaveStep(SaveStep::Truncated);
    done = done && ::fsync(fd) == 0;
    if (done) {
        reachSaveStep(SaveStep::Synced);
        if (written)
            *written = fileStampOf(fd).value_or(FileStamp{});
        if (journal)
            journal->finish();
        reachSaveStep(SaveStep::Finished);
        return {};
    }
    // Taken before the restore below, whose calls may overwrite errno.
    error = systemError(errno);
    // The old bytes fit in the blocks the file already has, so they go back
    // even on a full disk.
    if (writeAllAt(fd, old) && ::ftruncate(fd, old.size()) == 0 && ::fsync(fd) == 0) {
        if (journal)
            journal->finish();
    } else if (journal) {
        error.text += QStringLiteral(". The old file is kept in ") + journal->copyPath();
    }
    return error;
}

} // namespace

FileError saveFile(const QString &path, const QByteArray &bytes, FileStamp *written, OldBytes kept)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(native.constData(), &info) != 0) {
        if (errno != ENOENT)
            return systemError(errno);
        FileError error;
        // With no attributes to copy, CannotKeepIdentity cannot come back, so error alone tells
        // the outcome.
        replaceAtomically(path, bytes, {}, error, written);
        return error;
    }
    if (S_ISDIR(info.st_mode))
        return {FileErrorKind::NotRegular, QStringLiteral("Is a directory")};
    if (!S_ISREG(info.st_mode))
        return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
    // Links are resolved first, as a rename onto a link would replace the link, not the file it
    // points to.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (replaceKeepsIdentity(target, info)) {
        if (const auto attributes = readAttributes(QFile::encodeName(target))) {
            FileError error;
            // Done returns an empty error and Failed its reason; a failed replace is not retried
            // in place.
            if (replaceAtomically(target, bytes, *attributes, error, written) !=
                Replaced::CannotKeepIdentity)
                return error;
        }
    }
    return rewriteInPlace(target, bytes, written, kept);
}

} // namespace platform
