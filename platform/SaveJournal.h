#pragma once

#include "platform/FileAccess.h"
#include "platform/PrivateFolder.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

// The folder the in-place rewrite keeps its copies of old bytes in while it
// writes; the journal entries naming them sit in journalFolder().
QString backupFolder();
QString journalFolder();
// The same folders checked and opened; nullptr when missing (and not to be
// made) or refused.
std::unique_ptr<PrivateFolder> openBackupFolder(PrivateFolder::Missing missing);
std::unique_ptr<PrivateFolder> openJournalFolder(PrivateFolder::Missing missing);

// The journal of one in-place rewrite: a copy of the file's old bytes and an
// entry that names the file, both on disk before the file is touched. A crash
// leaves the entry behind, so the next start finds it and can put the old
// bytes back. The entry is locked while its save runs, so another instance
// never takes a running save for an unfinished one.
class SaveJournal
{
public:
    // Copies old and records target (its canonical path) in the user's cache
    // folder, else beside the file; nullptr with error set when neither takes it.
    static std::unique_ptr<SaveJournal> begin(const QString &target, const QByteArray &old,
                                              FileError &error);
    ~SaveJournal();
    SaveJournal(const SaveJournal &) = delete;
    SaveJournal &operator=(const SaveJournal &) = delete;

    // The file is whole again (new or old bytes, synced): the copy and the
    // entry go.
    void finish();
    const QString &copyPath() const { return copyPath_; }

    // The file an entry's bytes name; nullopt for anything else (an entry
    // still being written among them).
    static std::optional<QString> targetOf(const QByteArray &entry);
    // An entry kept beside the file is named after its copy plus this; one in
    // the cache folder has its copy's name.
    static const QByteArray kBesideSuffix;

private:
    SaveJournal() = default;

    int copyFolder_ = -1;
    int entryFolder_ = -1;
    int entry_ = -1;
    QByteArray copyName_;
    QByteArray entryName_;
    QString copyPath_;
};

// Where an in-place rewrite has got to. Tests stop a save at each step to
// see what a crash there leaves; programs set no hook.
enum class SaveStep { CopyKept, Journalled, NewBytesWritten, Truncated, Synced, Finished };
using SaveStepHook = void (*)(SaveStep);
void setSaveStepHook(SaveStepHook hook);
void reachSaveStep(SaveStep step);

} // namespace platform
