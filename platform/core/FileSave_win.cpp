// SPDX-License-Identifier: MIT
// The Windows side of FileSave.h. ReplaceFileW puts a new file in the old
// one's place and carries over what made the old one what it was (attributes,
// security descriptor, alternate data streams, creation time); a file with
// more than one hard link, or one ReplaceFileW cannot replace, is rewritten in
// place under a journal (SaveJournal) that keeps its old bytes.
#include "platform/core/FileSave.h"
#include "platform/core/WindowsFiles.h"

#include <QDir>
#include <QFileInfo>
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

// The stamp of a file just put in place by name: ReplaceFileW may leave either
// file's index behind it, so the stamp is read back from the name.
void stampAfterwards(const QString &path, FileStamp *written)
{
    if (written)
        *written = fileStamp(path).value_or(FileStamp{});
}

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

FileError rewriteInPlace(const QString &target, const QByteArray &bytes, FileStamp *written,
                         OldBytes kept)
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

    // Until the new bytes are whole and on disk, the journal can bring the
    // old ones back after a crash.
    FileError error;
    std::unique_ptr<SaveJournal> journal;
    if (kept == OldBytes::KeepCopy) {
        journal = SaveJournal::begin(target, old, error);
        if (!journal)
            return error;
    }
    bool done = windows::writeAt(handle.get(), 0, bytes.constData(), bytes.size()) == bytes.size();
    if (done)
        reachSaveStep(SaveStep::NewBytesWritten);
    done = done && windows::resize(handle.get(), bytes.size());
    if (done)
        reachSaveStep(SaveStep::Truncated);
    done = done && FlushFileBuffers(handle.get());
    if (done) {
        reachSaveStep(SaveStep::Synced);
        if (written)
            *written = windows::stampOf(handle.get()).value_or(FileStamp{});
        if (journal)
            journal->finish();
        reachSaveStep(SaveStep::Finished);
        return {};
    }
    error = lastError();
    // The old bytes fit in the clusters the file already has, so they go
    // back even on a full disk.
    if (windows::writeAt(handle.get(), 0, old.constData(), old.size()) == old.size() &&
        windows::resize(handle.get(), old.size()) && FlushFileBuffers(handle.get())) {
        if (journal)
            journal->finish();
    } else if (journal) {
        error.text += QStringLiteral(". The old file is kept in ") +
                      QDir::toNativeSeparators(journal->copyPath());
    }
    return error;
}

} // namespace

FileError saveFile(const QString &path, const QByteArray &bytes, FileStamp *written, OldBytes kept)
{
    const DWORD attributes = GetFileAttributesW(windows::nativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND)
            return {FileErrorKind::System, windows::errorText(code)};
        FileError error;
        if (createNew(path, bytes, error) == Replaced::Done)
            stampAfterwards(path, written);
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
        const Replaced replaced = replaceKeepingIdentity(target, bytes, error);
        if (replaced == Replaced::Done)
            stampAfterwards(target, written);
        if (replaced != Replaced::CannotKeepIdentity)
            return error;
    }
    return rewriteInPlace(target, bytes, written, kept);
}

} // namespace platform
