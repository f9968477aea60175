// SPDX-License-Identifier: MIT
#include "platform/core/FileAccess.h"
#include "platform/core/FileSave.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;
using inkhold::test::TestSandbox;

namespace {

// Checks that reading and saving deal with regular files alone, and that a save keeps both the
// file's identity and its old bytes when it fails. Each row gets a fresh cache folder from init,
// and cleanup demands that no backup is left there, so a test that expects one must remove it
// itself. Saves take one of two ways, replacing the file or rewriting it in place, and a second
// hard link is what the tests use to bring about the latter. Failures are produced by a full disk
// or by a child process that dies while writing.
constexpr uid_t kNobody = 65534;

// The struct starts zeroed and the result of stat is not looked at, so a path that cannot be
// examined yields mode 0 and owner 0. Links are followed: for a symlink the answer describes its
// target.
struct stat statOf(const QString &path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Hidden names are listed too, so a backup whose name starts with a dot would still be counted.
QStringList backups()
{
    return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class FileSafetyTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, not once per test function. Assigning the new
    // folder destroys the previous one, which deletes its contents.
    void init()
    {
        // Copies of old bytes go to a cache folder the test can look into.
        cache_ = std::make_unique<QTemporaryDir>();
        QVERIFY(cache_->isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
        // Open to the user a test acts as.
        QVERIFY(::chmod(QFile::encodeName(cache_->path()).constData(), 0777) == 0);
    }
    // Runs after each row, also after one that failed or was skipped, so a stray backup is
    // reported against the row that left it.
    void cleanup() { QCOMPARE(backups(), QStringList()); }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("error");
        const int none = int(FileErrorKind::None);
        const int notRegular = int(FileErrorKind::NotRegular);
        const int tooLarge = int(FileErrorKind::TooLarge);
        // Opening a FIFO for reading normally blocks until a writer appears, so the kind has to be
        // found out without such an open.
        QTest::newRow("a FIFO, no writer") << "fifo" << qint64(65000) << notRegular;
        QTest::newRow("a FIFO, any size") << "fifo" << kAnySize << notRegular;
        QTest::newRow("a symlink to a FIFO") << "link to fifo" << kAnySize << notRegular;
        // This device delivers bytes without end; a read with no limit, as in the next row, would
        // not finish.
        QTest::newRow("/dev/zero") << "/dev/zero" << qint64(65000) << notRegular;
        QTest::newRow("/dev/zero, any size") << "/dev/zero" << kAnySize << notRegular;
        // Linux reports such a file as regular with size 0 although reading it gives text. The
        // expected refusal therefore cannot come from the mode bits alone.
        QTest::newRow("a /proc file") << "/proc/self/maps" << qint64(65000) << notRegular;
        QTest::newRow("a folder") << "folder" << qint64(65000) << notRegular;
        QTest::newRow("missing") << "missing" << qint64(65000) << int(FileErrorKind::System);
        // The limit is inclusive: 100 bytes pass a limit of 100, while the 101 bytes of the next
        // row are refused as too large.
        QTest::newRow("at the limit") << "100 bytes" << qint64(100) << none;
        QTest::newRow("one past the limit") << "101 bytes" << qint64(100) << tooLarge;
        QTest::newRow("any size") << "101 bytes" << kAnySize << none;
        QTest::newRow("a symlink to a file") << "link to file" << qint64(100) << none;
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, limit);
        QFETCH(int, error);
        TestSandbox sandbox;
        // A kind starting with a slash is a real system path; the others are names inside the
        // sandbox. The "missing" row works because nothing below creates that name.
        QString path = kind.startsWith(u'/') ? kind : sandbox.path(kind);
        const QString fifo = sandbox.path("fifo");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString file = sandbox.writeFile("file", QByteArray(100, 'x'));
        QVERIFY(QFile::link(fifo, sandbox.path("link to fifo")));
        QVERIFY(QFile::link(file, sandbox.path("link to file")));
        QVERIFY(QDir(sandbox.dir.path()).mkdir("folder"));
        sandbox.writeFile("100 bytes", QByteArray(100, 'x'));
        sandbox.writeFile("101 bytes", QByteArray(101, 'x'));

        // Set up before the first call that could block on a FIFO or run on through a device.
        inkhold::test::Watchdog watchdog;
        const FileRead read = readRegularFile(path, limit);
        QCOMPARE(int(read.error.kind), error);
        // The message and the kind must agree: text is empty exactly when there is no error.
        QCOMPARE(read.error.text.isEmpty(), error == int(FileErrorKind::None));
        if (error == int(FileErrorKind::None))
            QCOMPARE(read.bytes, TestSandbox::readFile(path));
        else
            QVERIFY(read.bytes.isEmpty());
        // No limit applies to the size query, so the 101-byte file has a size even in the row
        // where reading it is too large.
        QCOMPARE(fileSize(path).has_value(),
                 error != int(FileErrorKind::NotRegular) && error != int(FileErrorKind::System));
    }

    void aFifoOrDeviceIsNoWriteTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("/dev/null") << "/dev/null";
        QTest::newRow("a folder") << "folder";
    }
    void aFifoOrDeviceIsNoWriteTarget()
    {
        QFETCH(QString, target);
        TestSandbox sandbox;
        const QString path = target.startsWith(u'/') ? target : sandbox.path(target);
        QVERIFY(::mkfifo(QFile::encodeName(sandbox.path("fifo")).constData(), 0600) == 0);
        QVERIFY(QDir(sandbox.dir.path()).mkdir("folder"));
        // Taken before the save. The mode includes the file type bits, so a FIFO that had been
        // replaced by a regular file would show in the later comparison.
        const mode_t before = statOf(path).st_mode;

        inkhold::test::Watchdog watchdog;
        const FileError saved = saveFile(path, "text");
        QCOMPARE(int(saved.kind), int(FileErrorKind::NotRegular));
        QVERIFY(!saved.text.isEmpty());
        // The second way to write is tried on the same target, and a refusal must leave the file
        // object closed.
        QFile file;
        const FileError opened = openForWriting(file, path);
        QCOMPARE(int(opened.kind), int(FileErrorKind::NotRegular));
        QVERIFY(!file.isOpen());
        QCOMPARE(statOf(path).st_mode, before);
        // The System filter makes Qt list FIFOs, and folders are left out, so the one entry is the
        // FIFO. A temporary file left by the refused save would make it two.
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::System).size(), 1);
    }

    // Apart from the plain file, each row sets up one property that putting a new file in the old
    // one's place could lose: a shared inode, an owner, an attribute, a link or a mode.
    void saveKeepsTheFileWhatItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a plain file") << "plain";
        QTest::newRow("a second hard link") << "hard link";
        QTest::newRow("another owner") << "owner";
        QTest::newRow("a user attribute") << "attribute";
        QTest::newRow("a symlink") << "symlink";
        QTest::newRow("mode 0640") << "mode";
    }
    void saveKeepsTheFileWhatItWas()
    {
        QFETCH(QString, kind);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", "old text\r\n");
        const QByteArray native = QFile::encodeName(path);
        // Only the symlink row changes this. The save then goes through the link, while the checks
        // go on looking at the real file.
        QString saveAt = path;
        if (kind == "hard link")
            QVERIFY(::link(native.constData(), QFile::encodeName(sandbox.path("twin.htm"))) == 0);
        if (kind == "owner") {
            if (::geteuid() != 0)
                QSKIP("giving a file to another user takes root");
            QVERIFY(::chown(native.constData(), kNobody, kNobody) == 0);
        }
        // The attribute is set only in its own row, since the left side is tested first. The
        // length 4 covers "mail" without a terminating zero.
        if (kind == "attribute" && ::setxattr(native.constData(), "user.origin", "mail", 4, 0) != 0)
            QSKIP("this file system keeps no user attributes");
        if (kind == "symlink") {
            saveAt = sandbox.path("alias.htm");
            QVERIFY(QFile::link(path, saveAt));
        }
        if (kind == "mode")
            QVERIFY(::chmod(native.constData(), 0640) == 0);
        // Must come after the preparations above, so that the changed owner, mode and link count
        // are the values the save has to keep.
        const struct stat before = statOf(path);

        const FileError error = saveFile(saveAt, "new text\r\n");
        QVERIFY2(!error.failed(), qPrintable(error.text));
        QCOMPARE(TestSandbox::readFile(path), QByteArray("new text\r\n"));
        const struct stat after = statOf(path);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_nlink, before.st_nlink);
        if (kind == "hard link") {
            QCOMPARE(TestSandbox::readFile(sandbox.path("twin.htm")), QByteArray("new text\r\n"));
            // Both names show the new text only if the same inode was written. The other rows do
            // not compare inodes, so a save is free to replace the file there.
            QCOMPARE(after.st_ino, before.st_ino);
        }
        if (kind == "attribute") {
            // The attribute is stored without a terminator. The zeroed buffer supplies one, which
            // the conversion to QByteArray below relies on.
            char value[16] = {};
            QCOMPARE(::getxattr(native.constData(), "user.origin", value, sizeof value),
                     ssize_t(4));
            QCOMPARE(QByteArray(value), QByteArray("mail"));
        }
        if (kind == "symlink")
            QVERIFY(QFileInfo(saveAt).isSymLink());
        // Entries come sorted by name, so "alias.htm" goes before "page.htm" and "twin.htm" after
        // it. Comparing the whole list, hidden names included, also shows that no temporary file
        // remains.
        QStringList expected{"page.htm"};
        if (kind == "hard link")
            expected << "twin.htm";
        if (kind == "symlink")
            expected.prepend("alias.htm");
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
    }

    // The file may be written although its folder may not: it is rewritten
    // where it stands.
    void aWritableFileInAReadOnlyFolderIsSaved()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user here");
        TestSandbox sandbox;
        // A temporary folder is open to its owner alone by default. Without this the other user
        // could not even reach the page inside it.
        QVERIFY(::chmod(QFile::encodeName(sandbox.dir.path()).constData(), 0755) == 0);
        QVERIFY(QDir(sandbox.dir.path()).mkdir("site"));
        const QString path = sandbox.writeFile("site/page.htm", "old text\r\n");
        // Only the file changes hands. Its folder "site" still belongs to root, so the other user
        // can write the page but cannot create or rename anything beside it.
        QVERIFY(::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

        // The save runs in a child under the other user's id, which leaves the test process root.
        // The result comes back as an exit code, and the message is printed because the error
        // object itself stays in the child.
        const inkhold::test::ChildExit child = inkhold::test::runInChild(
            [&] {
                const FileError error = saveFile(path, "new text\r\n");
                if (error.failed())
                    qWarning("%s", qPrintable(error.text));
                return error.failed() ? 1 : 0;
            },
            kNobody);
        QCOMPARE(child.code, 0);
        QCOMPARE(TestSandbox::readFile(path), QByteArray("new text\r\n"));
        // The owner is checked again because a file newly made by root would belong to root.
        QCOMPARE(statOf(path).st_uid, kNobody);
        QCOMPARE(QDir(sandbox.path("site")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"page.htm"});
    }

    // A failed write leaves the old bytes, whichever way the file is written.
    void aFullDiskKeepsTheOldBytes_data()
    {
        // A file with one name may be replaced by a new one; a second link forces the bytes to be
        // rewritten in place, where the old ones are at risk.
        QTest::addColumn<bool>("secondLink");
        QTest::newRow("replaced") << false;
        QTest::newRow("rewritten in place") << true;
    }
    void aFullDiskKeepsTheOldBytes()
    {
        QFETCH(bool, secondLink);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", "old text\r\n");
        if (secondLink)
            QVERIFY(::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);
        FileError error;
        {
            // The fault ends with this block, so the checks after it read the file under normal
            // conditions.
            inkhold::test::DiskFull full(100);
            error = saveFile(path, QByteArray(4096, 'z'));
        }
        QCOMPARE(int(error.kind), int(FileErrorKind::System));
        QVERIFY(!error.text.isEmpty());
        QCOMPARE(TestSandbox::readFile(path), QByteArray("old text\r\n"));
        // Only the page, and its twin where one was made, may remain; a partly written temporary
        // file would raise the count.
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 secondLink ? 2 : 1);
    }

    // A saver killed while it writes: a replaced file is untouched, a file
    // rewritten in place has its old bytes kept in the backup folder.
    void aKilledSaveLosesNothing_data() { aFullDiskKeepsTheOldBytes_data(); }
    void aKilledSaveLosesNothing()
    {
        QFETCH(bool, secondLink);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", "old text\r\n");
        if (secondLink)
            QVERIFY(::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);
        const inkhold::test::ChildExit child = inkhold::test::runInChild([&] {
            // Writing past this size kills the process, as SIGXFSZ does by default.
            std::signal(SIGXFSZ, SIG_DFL);
            // The initial values are a fallback, as getrlimit overwrites them with those in force.
            // Only the soft limit is then lowered, so the hard limit is passed back as it was.
            rlimit small{100, RLIM_INFINITY};
            ::getrlimit(RLIMIT_FSIZE, &small);
            // The limit counts per file: a copy of the 10 old bytes fits below 100, while the 4096
            // new bytes run past it and raise the signal in the middle of the write.
            small.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
            (void)saveFile(path, QByteArray(4096, 'z'));
            // Reached only if the save was not killed; the child then ends normally and the signal
            // check below fails.
            return 0;
        });
        QCOMPARE(child.signal, SIGXFSZ);
        // In this case no backup is expected either, which cleanup checks after the early return.
        if (!secondLink) {
            QCOMPARE(TestSandbox::readFile(path), QByteArray("old text\r\n"));
            return;
        }
        // The page itself is not compared here, since it may have been cut off partway. What
        // counts is that exactly one backup holds the old text.
        const QStringList kept = backups();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(TestSandbox::readFile(QDir(backupFolder()).filePath(kept[0])),
                 QByteArray("old text\r\n"));
        // Removed by hand, as cleanup would otherwise report the expected backup as a leftover.
        QVERIFY(QFile::remove(QDir(backupFolder()).filePath(kept[0])));
    }

private:
    // Kept as a member so the folder outlives init and is still there when cleanup looks into it.
    std::unique_ptr<QTemporaryDir> cache_;
};

QTEST_MAIN(FileSafetyTest)
#include "FileSafetyTest.moc"
