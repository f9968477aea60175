// SPDX-License-Identifier: MIT
// The Windows side of UnfinishedSave.h. An entry is opened unshared: while
// its save runs, the saver holds it open and the open fails with a sharing
// violation, so a running save is never taken for an unfinished one.
#include "platform/core/UnfinishedSave.h"

#include "platform/core/FileSave.h"
#include "platform/core/SaveJournal.h"
#include "platform/core/WindowsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace platform {

namespace {

constexpr qint64 kMaxEntry = 64 * 1024;

// Opens a file itself, never a link or junction in its place.
windows::Handle openUnshared(const QString &path, DWORD access)
{
    return windows::Handle(CreateFileW(windows::nativePath(path).c_str(), access, 0, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// A disk file read whole; nullopt for anything else, with GetLastError() set.
std::optional<QByteArray> readPlain(HANDLE handle, qint64 limit)
{
    windows::FileIdentity identity;
    if (!windows::isDiskFile(handle) || !windows::identityOf(handle, identity) ||
        (identity.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        identity.size > limit) {
        SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(identity.size), '\0');
    if (windows::readAt(handle, 0, bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

// Which file a path leads to, whatever link or name it goes by.
struct Identity
{
    quint64 volume;
    quint64 index;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identityOf(const QString &path)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    return Identity{stamp->device, stamp->inode};
}

bool exists(const QString &path)
{
    return GetFileAttributesW(windows::nativePath(path).c_str()) != INVALID_FILE_ATTRIBUTES ||
           GetLastError() != ERROR_FILE_NOT_FOUND;
}

// The unfinished save the entry at folderPath/name records, when it is one
// of a save that is not running and, when wanted is given, of that file.
std::optional<UnfinishedSave> readEntry(const QString &folderPath, const QString &copyFolderPath,
                                        const QString &name, const std::optional<Identity> &wanted)
{
    const QString path = folderPath + u'/' + name;
    windows::Handle handle = openUnshared(path, GENERIC_READ | DELETE);
    if (!handle.valid())
        return std::nullopt;
    const std::optional<QByteArray> bytes = readPlain(handle.get(), kMaxEntry);
    const auto entry = bytes ? SaveJournal::readEntry(*bytes) : std::nullopt;
    if (!entry || (wanted && identityOf(entry->target) != wanted))
        return std::nullopt;
    const UnfinishedSave save{entry->target,
                              copyFolderPath + u'/' + journalNameText(entry->copyName), path};
    if (exists(save.copy))
        return save;
    // Stopped while tidying up after the file was whole again.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition, sizeof disposition);
    return std::nullopt;
}

QList<UnfinishedSave> cachedEntries(const std::optional<Identity> &wanted)
{
    QList<UnfinishedSave> found;
    const auto entries = openJournalFolder(PrivateFolder::Missing::Skip);
    const auto backups = openBackupFolder(PrivateFolder::Missing::Skip);
    if (!entries || !backups)
        return found;
    const QStringList names =
        QDir(entries->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (auto save = readEntry(entries->path(), backups->path(), name, wanted))
            found.append(*save);
    }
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
    if (auto save = readEntry(folderPath, folderPath,
                              journalNameText(SaveJournal::besideEntryName(target)), identity))
        found.append(*save);
    return found;
}

FileError restoreUnfinishedSave(const UnfinishedSave &save)
{
    std::optional<QByteArray> old;
    DWORD code = ERROR_SUCCESS;
    {
        // Closed again before the copy is removed.
        const windows::Handle handle = openUnshared(save.copy, GENERIC_READ);
        if (handle.valid())
            old = readPlain(handle.get(), std::numeric_limits<qint64>::max());
        code = GetLastError();
    }
    if (!old)
        return {FileErrorKind::System, windows::errorText(code)};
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
