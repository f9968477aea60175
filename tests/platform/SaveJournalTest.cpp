// SPDX-License-Identifier: MIT
#include "platform/core/FileSave.h"
#include "platform/core/UnfinishedSave.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/SaveStepRows.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using inkhold::test::addSaveStepRows;
using inkhold::test::TestSandbox;

namespace {

constexpr uid_t kNobody = 65534;
const QByteArray kOld = QByteArray("<p>the old page, longer than the new one</p>\r\n").repeated(60);
const QByteArray kNew = "<p>new</p>\r\n";

SaveStep killAt = SaveStep::Finished;

// Rewrites path in place (it has a second link) in a child that is killed
// with SIGKILL when the save reaches the step.
int killedSave(const QString &path, SaveStep step)
{
    killAt = step;
    const inkhold::test::ChildExit child = inkhold::test::runInChild([&] {
        setSaveStepHook([](SaveStep reached) {
            if (reached == killAt)
                ::raise(SIGKILL);
        });
        (void)saveFile(path, kNew);
        return 0;
    });
    return child.signal;
}

// Saves the file at arguments[0], telling the parent once the journal is
// written and going on when it answers.
INKHOLD_CHILD_JOB(saveHeldWhenJournalled)
{
    setSaveStepHook([](SaveStep reached) {
        if (reached == SaveStep::Journalled) {
            inkhold::test::toParent('j');
            inkhold::test::fromParent();
        }
    });
    return saveFile(arguments[0], kNew).failed() ? 1 : 0;
}

mode_t modeOf(const QString &path)
{
    struct stat info = {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

// An in-place rewrite killed at any point leaves the old bytes, the new ones,
// or a journal from which the old ones come back exactly.
class SaveJournalTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        cache_ = std::make_unique<QTemporaryDir>();
        QVERIFY(cache_->isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
    }

    void aKillAtEachStepCanBeUndone_data() { addSaveStepRows(); }
    void aKillAtEachStepCanBeUndone()
    {
        QFETCH(SaveStep, step);
        QFETCH(QString, left);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);

        QCOMPARE(killedSave(path, step), SIGKILL);
        const QByteArray bytes = TestSandbox::readFile(path);
        if (left == "old")
            QCOMPARE(bytes, kOld);
        else if (left == "new")
            QCOMPARE(bytes, kNew);
        else
            QCOMPARE(bytes, kNew + kOld.mid(kNew.size()));

        // Until the journal names the file there is nothing to undo; from then
        // until the new bytes are synced and the journal gone, there is.
        const bool journalled = step != SaveStep::CopyKept && step != SaveStep::Finished;
        const QList<UnfinishedSave> found = unfinishedSaves();
        QCOMPARE(found.size(), journalled ? 1 : 0);
        QCOMPARE(unfinishedSavesOf(sandbox.path("twin.htm")).size(), journalled ? 1 : 0);
        if (!journalled) {
            QCOMPARE(QDir(journalFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
            return;
        }
        QCOMPARE(found[0].target, QFileInfo(path).canonicalFilePath());
        QCOMPARE(TestSandbox::readFile(found[0].copy), kOld);
        QVERIFY(found[0].copy.startsWith(backupFolder() + u'/'));
        const FileError restored = restoreUnfinishedSave(found[0]);
        QVERIFY2(!restored.failed(), qPrintable(restored.text));
        QCOMPARE(TestSandbox::readFile(path), kOld);
        QCOMPARE(TestSandbox::readFile(sandbox.path("twin.htm")), kOld);
        QCOMPARE(unfinishedSaves().size(), 0);
        QCOMPARE(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(journalFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Putting the old bytes back is itself a save that a crash may cut short:
    // the journal stays until it has finished.
    void aKilledRestoreKeepsTheJournal()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);
        QCOMPARE(killedSave(path, SaveStep::Truncated), SIGKILL);
        QCOMPARE(unfinishedSaves().size(), 1);
        killAt = SaveStep::NewBytesWritten;
        const inkhold::test::ChildExit child = inkhold::test::runInChild([] {
            setSaveStepHook([](SaveStep reached) {
                if (reached == killAt)
                    ::raise(SIGKILL);
            });
            (void)restoreUnfinishedSave(unfinishedSaves().value(0));
            return 0;
        });
        QCOMPARE(child.signal, SIGKILL);
        const QList<UnfinishedSave> found = unfinishedSaves();
        QCOMPARE(found.size(), 1);
        QCOMPARE(TestSandbox::readFile(found[0].copy), kOld);
        QVERIFY(!restoreUnfinishedSave(found[0]).failed());
        QCOMPARE(TestSandbox::readFile(path), kOld);
        QCOMPARE(unfinishedSaves().size(), 0);
    }

    // Another instance must not take a save that is still running for one
    // that was cut short.
    void aRunningSaveIsNotUnfinished()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);
        inkhold::test::ChildProcess saver("saveHeldWhenJournalled", {path});
        QCOMPARE(saver.receive(), 'j');
        QCOMPARE(unfinishedSaves().size(), 0);
        QCOMPARE(QDir(journalFolder()).entryList(QDir::Files).size(), 1);
        saver.send('r');
        QCOMPARE(saver.wait(), 0);
        QCOMPARE(TestSandbox::readFile(path), kNew);
        QCOMPARE(QDir(journalFolder()).entryList(QDir::Files).size(), 0);
    }

    void theCacheFoldersAreTheUsersOwn()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);
        QCOMPARE(killedSave(path, SaveStep::Journalled), SIGKILL);
        QCOMPARE(modeOf(cache_->filePath("Inkhold")), mode_t(0700));
        QCOMPARE(modeOf(backupFolder()), mode_t(0700));
        QCOMPARE(modeOf(journalFolder()), mode_t(0700));
        const QList<UnfinishedSave> found = unfinishedSaves();
        QCOMPARE(found.size(), 1);
        QCOMPARE(modeOf(found[0].copy), mode_t(0600));
        discardUnfinishedSave(found[0]);
        QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList());
        QCOMPARE(unfinishedSaves().size(), 0);
    }

    // A cache folder someone else planted (a symlink to their folder, or one
    // they own) takes no copy: the copy and its journal go beside the file,
    // where the next open of the file finds them.
    void aPlantedBackupFolderIsRefused_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("symlink");
        QTest::newRow("Inkhold a symlink") << "Inkhold" << true;
        QTest::newRow("backup a symlink") << "Inkhold/backup" << true;
        QTest::newRow("Inkhold owned by another user") << "Inkhold" << false;
        QTest::newRow("backup owned by another user") << "Inkhold/backup" << false;
    }
    void aPlantedBackupFolderIsRefused()
    {
        QFETCH(QString, planted);
        QFETCH(bool, symlink);
        TestSandbox sandbox;
        QVERIFY(QDir(sandbox.dir.path()).mkdir("theirs"));
        QVERIFY(QDir(sandbox.dir.path()).mkdir("site"));
        const QString theirs = sandbox.path("theirs");
        QVERIFY(::chmod(QFile::encodeName(theirs).constData(), 0777) == 0);
        const QString at = cache_->filePath(planted);
        QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
        if (symlink) {
            QVERIFY(QFile::link(theirs, at));
        } else {
            // Tests run as root on CI: root can give a folder to nobody.
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user takes root");
            QVERIFY(QDir().mkdir(at));
            QVERIFY(::chown(QFile::encodeName(at).constData(), kNobody, kNobody) == 0);
            QVERIFY(::chmod(QFile::encodeName(at).constData(), 0777) == 0);
        }
        const QString path = sandbox.writeFile("site/page.htm", kOld);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(sandbox.path("twin.htm")).constData()) == 0);

        QCOMPARE(killedSave(path, SaveStep::Journalled), SIGKILL);
        QCOMPARE(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(QDir(at).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(unfinishedSaves().size(), 0);
        const QList<UnfinishedSave> found = unfinishedSavesOf(path);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QFileInfo(found[0].copy).absolutePath(), sandbox.path("site"));
        QCOMPARE(TestSandbox::readFile(found[0].copy), kOld);
        QCOMPARE(modeOf(found[0].copy), mode_t(0600));
        QVERIFY(!restoreUnfinishedSave(found[0]).failed());
        QCOMPARE(TestSandbox::readFile(path), kOld);
        QCOMPARE(QDir(sandbox.path("site")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"page.htm"});

        // A save that finishes tidies up beside the file as well.
        QVERIFY(!saveFile(path, kNew).failed());
        QCOMPARE(TestSandbox::readFile(sandbox.path("twin.htm")), kNew);
        QCOMPARE(QDir(sandbox.path("site")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"page.htm"});
    }

private:
    std::unique_ptr<QTemporaryDir> cache_;
};

QTEST_MAIN(SaveJournalTest)
#include "SaveJournalTest.moc"
