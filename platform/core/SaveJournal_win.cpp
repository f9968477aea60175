// SPDX-License-Identifier: MIT
// The Windows side of SaveJournal. CREATE_NEW makes the copy and the entry
// (never an existing file or link); FlushFileBuffers puts them on disk. The
// running save keeps its entry open shared for deletion only, so another
// instance, which opens an entry unshared, cannot take it for unfinished.
#include "platform/core/SaveJournal.h"

#include "platform/core/WindowsFiles.h"

#include <QFileInfo>

namespace platform {

namespace {

HANDLE createNew(const QString &path)
{
    const HANDLE handle =
        CreateFileW(windows::nativePath(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

bool writeSynced(HANDLE handle, const QByteArray &bytes)
{
    return windows::writeAt(handle, 0, bytes.constData(), bytes.size()) == bytes.size() &&
           FlushFileBuffers(handle);
}

// Removes an open file by its handle, so no other file can take its name
// between the check and the removal.
void removeAndClose(HANDLE handle)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(handle);
}

QString inFolder(const PrivateFolder &folder, const QByteArray &name)
{
    return folder.path() + u'/' + journalNameText(name);
}

} // namespace

// One place the journal may go: where the copy goes and where its entry
// goes, with the entry's name (nullopt: the copy's).
struct SaveJournal::Place
{
    std::shared_ptr<PrivateFolder> copyFolder;
    std::shared_ptr<PrivateFolder> entryFolder;
    std::optional<QByteArray> entryName;
};

std::unique_ptr<SaveJournal> SaveJournal::begin(const QString &target, const QByteArray &old,
                                                FileError &error)
{
    std::unique_ptr<SaveJournal> journal;
    std::shared_ptr<PrivateFolder> backups = openBackupFolder(PrivateFolder::Missing::Create);
    std::shared_ptr<PrivateFolder> entries = openJournalFolder(PrivateFolder::Missing::Create);
    if (backups && entries)
        journal = keepIn({backups, entries, {}}, target, old);
    // The cache folders are refused when planted; the file's own folder is
    // the fallback.
    if (!journal) {
        auto beside = std::make_shared<PrivateFolder>(QFileInfo(target).absolutePath(),
                                                      QStringList(), PrivateFolder::Missing::Skip);
        if (beside->isOpen())
            journal = keepIn({beside, beside, besideEntryName(target)}, target, old);
    }
    if (!journal)
        error = {FileErrorKind::System,
                 QStringLiteral("No room to keep a copy of the old file while it is saved")};
    return journal;
}

std::unique_ptr<SaveJournal> SaveJournal::keepIn(const Place &place, const QString &target,
                                                 const QByteArray &old)
{
    auto journal = std::unique_ptr<SaveJournal>(new SaveJournal);
    journal->copyFolder_ = place.copyFolder;
    journal->entryFolder_ = place.entryFolder;
    HANDLE copy = nullptr;
    for (int attempt = 0; attempt < 16 && !copy; ++attempt) {
        journal->copyName_ = newCopyName(target);
        copy = createNew(inFolder(*place.copyFolder, journal->copyName_));
        if (!copy && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    if (!copy)
        return nullptr;
    const bool copied = writeSynced(copy, old);
    if (!copied) {
        removeAndClose(copy);
        return nullptr;
    }
    CloseHandle(copy);
    reachSaveStep(SaveStep::CopyKept);

    const QString copyPath = inFolder(*place.copyFolder, journal->copyName_);
    const QByteArray entryName = place.entryName.value_or(journal->copyName_);
    journal->entry_ = createNew(inFolder(*place.entryFolder, entryName));
    const bool recorded = journal->entry_ &&
                          writeSynced(journal->entry_, entryBytes(journal->copyName_, target)) &&
                          place.copyFolder->sync() && place.entryFolder->sync();
    if (!recorded) {
        if (journal->entry_)
            removeAndClose(journal->entry_);
        journal->entry_ = nullptr;
        DeleteFileW(windows::nativePath(copyPath).c_str());
        return nullptr;
    }
    journal->copyPath_ = copyPath;
    reachSaveStep(SaveStep::Journalled);
    return journal;
}

SaveJournal::~SaveJournal()
{
    // Unless finished, the copy and the entry stay for the next start.
    if (entry_)
        CloseHandle(entry_);
}

void SaveJournal::finish()
{
    // The copy goes first: an entry without its copy is a save that had
    // finished, and is dropped without a word.
    DeleteFileW(windows::nativePath(copyPath_).c_str());
    if (entry_)
        removeAndClose(entry_);
    entry_ = nullptr;
    entryFolder_->sync();
}

} // namespace platform
