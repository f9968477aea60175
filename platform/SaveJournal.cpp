/*
 * Puts a copy of a file's old bytes and a locked entry naming that file on disk before the file is
 * rewritten in place. SaveJournal::begin tries the cache folders first and the file's own folder
 * next, and the journal it returns owns the open descriptors. The caller then rewrites and syncs
 * the file and calls finish(), which removes copy and entry; a journal destroyed without finish()
 * leaves both. reachSaveStep reports progress to an optional hook shared by the whole process.
 */
#include "platform/SaveJournal.h"

#include "platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// Read without a lock, so set it while no save is running.
SaveStepHook stepHook = nullptr;

QString cacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

// One write() may take just part of the bytes, so it goes on from where the last one stopped. An
// interrupted call is repeated; a result of zero counts as failure, or the loop could spin
// forever.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// For /home/u/notes.txt this gives a name such as notes.txt.aB3xY9.bak.
QByteArray copyName(const QString &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, 'x');
    // sizeof counts the closing zero, so 63 - 1 leaves 62 letters, and bounded() yields an index
    // from 0 to 61.
    for (char &c : suffix)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return QFile::encodeName(QFileInfo(target).fileName()) + '.' + suffix + ".bak";
}

// O_EXCL makes a name already taken fail with EEXIST instead of opening that file; begin() then
// draws another name. Mode 0600 keeps the old bytes from other users.
int createPrivate(int folder, const QByteArray &name)
{
    return ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
}

const QByteArray kJournalMagic = QByteArrayLiteral("Inkhold unfinished save\n");
const QStringList kBackupNames{QStringLiteral("Inkhold"), QStringLiteral("backup")};
const QStringList kJournalNames{QStringLiteral("Inkhold"), QStringLiteral("journal")};

} // namespace

const QByteArray SaveJournal::kBesideSuffix = QByteArrayLiteral(".journal");

// The name is everything after the magic, newlines included, since a Unix file name may hold them.
std::optional<QString> SaveJournal::targetOf(const QByteArray &entry)
{
    if (!entry.startsWith(kJournalMagic) || entry.size() == kJournalMagic.size())
        return std::nullopt;
    return QFile::decodeName(entry.mid(kJournalMagic.size()));
}

// Stays empty without a cache location; joining anyway would give a path at the root,
// /Inkhold/backup.
QString backupFolder()
{
    const QString cache = cacheRoot();
    return cache.isEmpty() ? QString() : cache + u'/' + kBackupNames.join(u'/');
}

QString journalFolder()
{
    const QString cache = cacheRoot();
    return cache.isEmpty() ? QString() : cache + u'/' + kJournalNames.join(u'/');
}

static std::unique_ptr<PrivateFolder> openBelowCache(const QStringList &names,
                                                     PrivateFolder::Missing missing)
{
    auto folder = std::make_unique<PrivateFolder>(cacheRoot(), names, missing);
    return folder->isOpen() ? std::move(folder) : nullptr;
}

std::unique_ptr<PrivateFolder> openBackupFolder(PrivateFolder::Missing missing)
{
    return openBelowCache(kBackupNames, missing);
}

std::unique_ptr<PrivateFolder> openJournalFolder(PrivateFolder::Missing missing)
{
    return openBelowCache(kJournalNames, missing);
}

std::unique_ptr<SaveJournal> SaveJournal::begin(const QString &target, const QByteArray &old,
                                                FileError &error)
{
    const auto backups = openBackupFolder(PrivateFolder::Missing::Create);
    const auto entries = openJournalFolder(PrivateFolder::Missing::Create);
    const QString beside = QFileInfo(target).absolutePath();
    struct Place
    {
        int copyFolder;
        int entryFolder;
        QString copyFolderPath;
        QByteArray entrySuffix;
    };
    QList<Place> places;
    // The PrivateFolder objects go when this method returns, while the journal lives on, so it
    // gets descriptors of its own.
    if (backups && entries)
        places.append({::dup(backups->fd()), ::dup(entries->fd()), backups->path(), {}});
    // A folder of the user's own is refused when planted; the file's folder
    // is the fallback.
    const int besideFd =
        ::open(QFile::encodeName(beside).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Copy and entry share this folder, so the suffix keeps their names apart, and the dup lets
    // each descriptor be closed once.
    if (besideFd >= 0)
        places.append({besideFd, ::dup(besideFd), beside, kBesideSuffix});

    std::unique_ptr<SaveJournal> journal;
    // Keeps going after a success, since the places left over still hold open descriptors to
    // close.
    for (const Place &place : places) {
        if (journal || place.copyFolder < 0 || place.entryFolder < 0) {
            ::close(place.copyFolder);
            ::close(place.entryFolder);
            continue;
        }
        QByteArray name;
        int copy = -1;
        // A clash of names is worth another draw; any other error would come back, so it gives
        // this place up.
        for (int attempt = 0; attempt < 16 && copy < 0; ++attempt) {
            name = copyName(target);
            copy = createPrivate(place.copyFolder, name);
            if (copy < 0 && errno != EEXIST)
                break;
        }
        if (copy < 0) {
            ::close(place.copyFolder);
            ::close(place.entryFolder);
            continue;
        }
        // The copy is synced before its entry is made, so that no entry on disk points to a copy
        // with bytes missing.
        const bool copied = writeAll(copy, old) && ::fsync(copy) == 0;
        ::close(copy);
        if (copied)
            reachSaveStep(SaveStep::CopyKept);
        const QByteArray entryName = name + place.entrySuffix;
        const int entry = copied ? createPrivate(place.entryFolder, entryName) : -1;
        // The order matters: the entry is locked before it has content, so another instance cannot
        // read a full entry that looks abandoned. Syncing the folders then makes the two new names
        // themselves last through a crash.
        const bool recorded = entry >= 0 && ::flock(entry, LOCK_EX) == 0 &&
                              writeAll(entry, kJournalMagic + QFile::encodeName(target)) &&
                              ::fsync(entry) == 0 && ::fsync(place.copyFolder) == 0 &&
                              ::fsync(place.entryFolder) == 0;
        // Takes back whatever was made here, so the next place starts afresh and no stray copy
        // stays behind.
        if (!recorded) {
            if (entry >= 0) {
                ::unlinkat(place.entryFolder, entryName.constData(), 0);
                ::close(entry);
            }
            ::unlinkat(place.copyFolder, name.constData(), 0);
            ::close(place.copyFolder);
            ::close(place.entryFolder);
            continue;
        }
        // From here the journal owns the three descriptors. Plain new is used because make_unique
        // cannot reach the private constructor.
        journal.reset(new SaveJournal);
        journal->copyFolder_ = place.copyFolder;
        journal->entryFolder_ = place.entryFolder;
        journal->entry_ = entry;
        journal->copyName_ = name;
        journal->entryName_ = entryName;
        journal->copyPath_ = place.copyFolderPath + u'/' + QFile::decodeName(name);
        reachSaveStep(SaveStep::Journalled);
    }
    if (!journal)
        error = {FileErrorKind::System,
                 QStringLiteral("No room to keep a copy of the old file while it is saved")};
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

// Closes nothing: the lock and the descriptors last until the journal is destroyed.
void SaveJournal::finish()
{
    // The copy goes first: an entry without its copy is a save that had
    // finished, and is dropped without a word.
    ::unlinkat(copyFolder_, copyName_.constData(), 0);
    ::unlinkat(entryFolder_, entryName_.constData(), 0);
    ::fsync(entryFolder_);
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
