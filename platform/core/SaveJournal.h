// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/FileAccess.h"
#include "platform/core/PrivateFolder.h"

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

// File names as journal entries hold them: the system's bytes for names here,
// UTF-8 on Windows (whose 8-bit code page cannot hold every name).
QByteArray journalName(const QString &name);
QString journalNameText(const QByteArray &bytes);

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

    // What an entry names: the copy (in the backup folder for an entry in
    // the journal folder, else beside the file) and the file.
    struct Entry
    {
        QByteArray copyName;
        QString target;
    };
    // nullopt for bytes that are no entry (one still being written among them).
    static std::optional<Entry> readEntry(const QByteArray &bytes);
    // An entry beside the file has this fixed name, so opening the file finds
    // it without listing the folder; one in the journal folder has its
    // copy's name.
    static QByteArray besideEntryName(const QString &target);

private:
    struct Place;
    SaveJournal() = default;
    static std::unique_ptr<SaveJournal> keepIn(const Place &place, const QString &target,
                                               const QByteArray &old);
    // An entry's bytes: what readEntry() reads back.
    static QByteArray entryBytes(const QByteArray &copyName, const QString &target);
    // A fresh name for a copy of target's old bytes.
    static QByteArray newCopyName(const QString &target);

#ifdef _WIN32
    // The folders stay held (so they cannot be swapped) while the save runs;
    // the entry stays open, unshared but for deletion, until it finishes.
    std::shared_ptr<PrivateFolder> copyFolder_;
    std::shared_ptr<PrivateFolder> entryFolder_;
    void *entry_ = nullptr;
#else
    int copyFolder_ = -1;
    int entryFolder_ = -1;
    int entry_ = -1;
    QByteArray entryName_;
#endif
    QByteArray copyName_;
    QString copyPath_;
};

// Where an in-place rewrite has got to. Tests stop a save at each step to
// see what a crash there leaves; programs set no hook.
enum class SaveStep { CopyKept, Journalled, NewBytesWritten, Truncated, Synced, Finished };
using SaveStepHook = void (*)(SaveStep);
void setSaveStepHook(SaveStepHook hook);
void reachSaveStep(SaveStep step);

} // namespace platform
