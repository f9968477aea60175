// SPDX-License-Identifier: MIT
// What both sides of SaveJournal share: the folders, the entry's bytes, the
// names of copies and entries, and the test hook.
#include "platform/core/SaveJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace platform {

namespace {

// Holds the one definition of how a journal entry is laid out, so that the save that writes it and
// the later start that parses it agree. A save takes its folders from openBackupFolder() and
// openJournalFolder(), a name from newCopyName() and its bytes from entryBytes(); readEntry()
// undoes the last of these. The hook below is one plain pointer shared by the whole process, with
// no lock around it.
SaveStepHook stepHook = nullptr;

// The user's cache folder; on Windows the local application data
// (%LOCALAPPDATA%), which is the user's own.
QString cacheRoot()
{
#ifdef _WIN32
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#endif
}

const QByteArray kJournalMagic = QByteArrayLiteral("Inkhold unfinished save\n");
const QStringList kBackupNames{QStringLiteral("Inkhold"), QStringLiteral("backup")};
const QStringList kJournalNames{QStringLiteral("Inkhold"), QStringLiteral("journal")};

std::unique_ptr<PrivateFolder> openBelowCache(const QStringList &names,
                                              PrivateFolder::Missing missing)
{
    auto folder = std::make_unique<PrivateFolder>(cacheRoot(), names, missing);
    // A folder that was refused or is missing is destroyed here, so callers need to test for
    // nullptr only.
    return folder->isOpen() ? std::move(folder) : nullptr;
}

} // namespace

QByteArray journalName(const QString &name)
{
#ifdef _WIN32
    return name.toUtf8();
#else
    return QFile::encodeName(name);
#endif
}

QString journalNameText(const QByteArray &bytes)
{
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

std::optional<SaveJournal::Entry> SaveJournal::readEntry(const QByteArray &bytes)
{
    if (!bytes.startsWith(kJournalMagic))
        return std::nullopt;
    const QByteArray rest = bytes.mid(kJournalMagic.size());
    // With no NUL in the bytes end is -1, and with an empty copy name it is 0; the test below
    // turns away both, and also a NUL with no target after it.
    const qsizetype end = rest.indexOf('\0');
    const QByteArray copy = rest.left(end);
    // The copy's name is a name, never a path into another folder.
    if (end <= 0 || end + 1 == rest.size() || copy.contains('/') || copy.contains('\\'))
        return std::nullopt;
    return Entry{copy, journalNameText(rest.mid(end + 1))};
}

QByteArray SaveJournal::entryBytes(const QByteArray &copyName, const QString &target)
{
    // The NUL can part the two names because neither a file name nor a path may hold one.
    return kJournalMagic + copyName + '\0' + journalName(target);
}

QByteArray SaveJournal::besideEntryName(const QString &target)
{
    // The name is the same for each save of a target: notes.txt gives notes.txt.unfinished-save.
    // As entries are created exclusively, one left behind makes a second journal beside the file
    // fail rather than overwrite it.
    return journalName(QFileInfo(target).fileName()) + ".unfinished-save";
}

QByteArray SaveJournal::newCopyName(const QString &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, 'x');
    // The -1 leaves out the array's closing NUL, which must not get into a name.
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    // For notes.txt this gives a name like notes.txt.aB3xY9.bak; keepIn() asks for another when it
    // is taken.
    return journalName(QFileInfo(target).fileName()) + '.' + suffix + ".bak";
}

QString backupFolder()
{
    const QString cache = cacheRoot();
    // Without a cache folder the result stays empty, since joining would give a path at the file
    // system's root.
    return cache.isEmpty() ? QString() : cache + u'/' + kBackupNames.join(u'/');
}

QString journalFolder()
{
    const QString cache = cacheRoot();
    return cache.isEmpty() ? QString() : cache + u'/' + kJournalNames.join(u'/');
}

std::unique_ptr<PrivateFolder> openBackupFolder(PrivateFolder::Missing missing)
{
    return openBelowCache(kBackupNames, missing);
}

std::unique_ptr<PrivateFolder> openJournalFolder(PrivateFolder::Missing missing)
{
    return openBelowCache(kJournalNames, missing);
}

void setSaveStepHook(SaveStepHook hook)
{
    stepHook = hook;
}

void reachSaveStep(SaveStep step)
{
    if (stepHook)
        stepHook(step);
}

} // namespace platform
