// SPDX-License-Identifier: MIT
#include "platform/core/SaveJournal.h"

#include "platform/core/PrivateFolder.h"
#include "platform/core/WriteAll.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

int createPrivate(int folder, const QByteArray &name)
{
    return ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
}

} // namespace

// One place the journal may go: where the copy goes and where its entry
// goes, with the entry's name (nullopt: the copy's).
struct SaveJournal::Place
{
    int copyFolder = -1;
    int entryFolder = -1;
    QString copyFolderPath;
    std::optional<QByteArray> entryName;
};

std::unique_ptr<SaveJournal> SaveJournal::begin(const QString &target, const QByteArray &old,
                                                FileError &error)
{
    std::unique_ptr<SaveJournal> journal;
    if (const auto backups = openBackupFolder(PrivateFolder::Missing::Create)) {
        if (const auto entries = openJournalFolder(PrivateFolder::Missing::Create))
            journal = keepIn({::dup(backups->fd()), ::dup(entries->fd()), backups->path(), {}},
                             target, old);
    }
    // The cache folders are refused when planted; the file's own folder is
    // the fallback.
    const QString beside = QFileInfo(target).absolutePath();
    if (!journal) {
        const int folder =
            ::open(QFile::encodeName(beside).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0)
            journal = keepIn({folder, ::dup(folder), beside, besideEntryName(target)}, target, old);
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
    // From here the journal owns the folders and closes them when it goes.
    journal->copyFolder_ = place.copyFolder;
    journal->entryFolder_ = place.entryFolder;
    if (place.copyFolder < 0 || place.entryFolder < 0)
        return nullptr;
    int copy = -1;
    for (int attempt = 0; attempt < 16 && copy < 0; ++attempt) {
        journal->copyName_ = newCopyName(target);
        copy = createPrivate(place.copyFolder, journal->copyName_);
        if (copy < 0 && errno != EEXIST)
            return nullptr;
    }
    if (copy < 0)
        return nullptr;
    const bool copied = writeAllAt(copy, old) && ::fsync(copy) == 0;
    ::close(copy);
    if (!copied) {
        ::unlinkat(place.copyFolder, journal->copyName_.constData(), 0);
        return nullptr;
    }
    reachSaveStep(SaveStep::CopyKept);

    journal->entryName_ = place.entryName.value_or(journal->copyName_);
    journal->entry_ = createPrivate(place.entryFolder, journal->entryName_);
    const bool recorded = journal->entry_ >= 0 && ::flock(journal->entry_, LOCK_EX) == 0 &&
                          writeAllAt(journal->entry_, entryBytes(journal->copyName_, target)) &&
                          ::fsync(journal->entry_) == 0 && ::fsync(place.copyFolder) == 0 &&
                          ::fsync(place.entryFolder) == 0;
    if (!recorded) {
        if (journal->entry_ >= 0)
            ::unlinkat(place.entryFolder, journal->entryName_.constData(), 0);
        ::unlinkat(place.copyFolder, journal->copyName_.constData(), 0);
        return nullptr;
    }
    journal->copyPath_ = place.copyFolderPath + u'/' + journalNameText(journal->copyName_);
    reachSaveStep(SaveStep::Journalled);
    return journal;
}

SaveJournal::~SaveJournal()
{
    // Unless finished, the copy and the entry stay for the next start; the
    // lock goes with the descriptor.
    ::close(entry_);
    ::close(copyFolder_);
    ::close(entryFolder_);
}

void SaveJournal::finish()
{
    // The copy goes first: an entry without its copy is a save that had
    // finished, and is dropped without a word.
    ::unlinkat(copyFolder_, copyName_.constData(), 0);
    ::unlinkat(entryFolder_, entryName_.constData(), 0);
    ::fsync(entryFolder_);
}

} // namespace platform
