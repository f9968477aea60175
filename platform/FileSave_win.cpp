// The Windows side of FileSave.h. ReplaceFileW puts a new file in the old
// one's place and carries over what made the old one what it was (attributes,
// security descriptor, alternate data streams, creation time); a file with
// more than one hard link, or one ReplaceFileW cannot replace, is rewritten in
// place after its old bytes are copied aside.
#include "platform/FileSave.h"
#include "platform/WindowsFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <io.h>

#include <memory>

namespace platform {

namespace {

FileError lastError()
{
    return {FileErrorKind::System, windows::errorText(GetLastError())};
}

bool flushed(QFileDevice &file)
{
    return file.flush() &&
           FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
}

// Writes bytes to a new file beside target; its name, or empty with error set.
QString writeReplacement(const QString &target, const QByteArray &bytes, FileError &error)
{
    QTemporaryFile file(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                        QFileInfo(target).fileName() + QStringLiteral(".XXXXXX.new"));
    file.setAutoRemove(false);
    if (!file.open()) {
        error = {FileErrorKind::System, file.errorString()};
        return {};
    }
    if (file.write(bytes) != bytes.size() || !flushed(file)) {
        error = {FileErrorKind::System, file.errorString()};
        file.remove();
        return {};
    }
    file.close();
    return file.fileName();
}

enum class Replaced { Done, Failed, CannotKeepIdentity };

Replaced replaceKeepingIdentity(const QString &target, const QByteArray &bytes, FileError &error)
{
    const QString replacement = writeReplacement(target, bytes, error);
    if (replacement.isEmpty())
        return Replaced::Failed;
    if (ReplaceFileW(windows::nativePath(target).c_str(), windows::nativePath(replacement).c_str(),
                     nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return Replaced::Done;
    // Without a backup name every failure leaves the old file under its name.
    QFile::remove(replacement);
    return Replaced::CannotKeepIdentity;
}

Replaced createNew(const QString &path, const QByteArray &bytes, FileError &error)
{
    const QString replacement = writeReplacement(path, bytes, error);
    if (replacement.isEmpty())
        return Replaced::Failed;
    if (MoveFileExW(windows::nativePath(replacement).c_str(), windows::nativePath(path).c_str(),
                    MOVEFILE_WRITE_THROUGH))
        return Replaced::Done;
    error = lastError();
    QFile::remove(replacement);
    return Replaced::Failed;
}

// A private copy of the old bytes that outlives a crash during the rewrite;
// beside the file when the cache folder cannot take it.
std::unique_ptr<QTemporaryFile> makeBackup(const QString &target, const QByteArray &old,
                                           FileError &error)
{
    const QString name = QFileInfo(target).fileName() + QStringLiteral(".XXXXXX.bak");
    for (const QString &folder : {backupFolder(), QFileInfo(target).absolutePath()}) {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            continue;
        auto backup = std::make_unique<QTemporaryFile>(folder + u'/' + name);
        backup->setAutoRemove(false);
        if (!backup->open() || backup->fileName().isEmpty())
            continue;
        if (backup->write(old) == old.size() && flushed(*backup))
            return backup;
        backup->remove();
    }
    error = {FileErrorKind::System,
             QStringLiteral("No room to keep a copy of the old file while it is saved")};
    return nullptr;
}

bool writeWhole(HANDLE handle, const QByteArray &bytes)
{
    return windows::writeAt(handle, 0, bytes.constData(), bytes.size()) == bytes.size() &&
           windows::resize(handle, bytes.size()) && FlushFileBuffers(handle);
}

FileError rewriteInPlace(const QString &target, const QByteArray &bytes)
{
    windows::Handle handle(
        windows::openShared(target, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING));
    if (!handle.valid())
        return lastError();
    windows::FileIdentity identity;
    if (!windows::isDiskFile(handle.get()) || !windows::identityOf(handle.get(), identity))
        return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
    QByteArray old(qsizetype(identity.size), '\0');
    if (windows::readAt(handle.get(), 0, old.data(), old.size()) != old.size())
        return lastError();

    FileError error;
    std::unique_ptr<QTemporaryFile> backup = makeBackup(target, old, error);
    if (!backup)
        return error;
    if (writeWhole(handle.get(), bytes)) {
        backup->remove();
        return {};
    }
    error = lastError();
    // The old bytes fit in the clusters the file already has, so they go
    // back even on a full disk.
    if (writeWhole(handle.get(), old))
        backup->remove();
    else
        error.text += QStringLiteral(". The old file is kept in ") +
                      QDir::toNativeSeparators(backup->fileName());
    return error;
}

} // namespace

QString backupFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/Inkhold/backup");
}

FileError saveFile(const QString &path, const QByteArray &bytes)
{
    const DWORD attributes = GetFileAttributesW(windows::nativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND)
            return {FileErrorKind::System, windows::errorText(code)};
        FileError error;
        createNew(path, bytes, error);
        return error;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {FileErrorKind::NotRegular, QStringLiteral("Is a directory")};
    windows::FileIdentity identity;
    {
        windows::Handle handle(windows::openShared(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING));
        if (!handle.valid())
            return lastError();
        if (!windows::isDiskFile(handle.get()))
            return {FileErrorKind::NotRegular, QStringLiteral("Not a regular file")};
        if (!windows::identityOf(handle.get(), identity))
            return lastError();
    }
    if (identity.attributes & FILE_ATTRIBUTE_READONLY)
        return {FileErrorKind::System, windows::errorText(ERROR_ACCESS_DENIED)};
    // A symbolic link is followed: its target is written.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString target = canonical.isEmpty() ? path : canonical;
    if (identity.links == 1) {
        FileError error;
        if (replaceKeepingIdentity(target, bytes, error) != Replaced::CannotKeepIdentity)
            return error;
    }
    return rewriteInPlace(target, bytes);
}

} // namespace platform
