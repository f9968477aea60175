// SPDX-License-Identifier: MIT
#include "platform/core/FileSave.h"
#include "platform/core/UnfinishedSave.h"
#include "tests/support/HardLink.h"
#include "tests/support/SaveStepRows.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

using namespace platform;
using inkhold::test::addSaveStepRows;
using inkhold::test::hardLink;
using inkhold::test::TestSandbox;

namespace {

const QByteArray kOld = QByteArray("<p>the old page, longer than the new one</p>\r\n").repeated(60);
const QByteArray kNew = "<p>new</p>\r\n";

// Thrown by the step hook: nothing of the save after the step runs, and only
// destructors close what it had open, which is what a crash there leaves on
// disk. A test in one process, so it runs where there is no fork() too.
struct Stopped
{
};

SaveStep stopAt = SaveStep::Finished;
QList<UnfinishedSave> seenWhileRunning;
QStringList journalWhileRunning;

bool stoppedSave(const QString &path, SaveStep step)
{
    stopAt = step;
    setSaveStepHook([](SaveStep reached) {
        if (reached == stopAt)
            throw Stopped{};
    });
    bool stopped = false;
    try {
        (void)saveFile(path, kNew);
    } catch (const Stopped &) {
        stopped = true;
    }
    setSaveStepHook(nullptr);
    return stopped;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// An in-place rewrite stopped at any step leaves the old bytes, the new ones,
// or a journal from which the old ones come back exactly; a running save's
// journal is no unfinished save.
class StoppedSaveTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
#ifdef _WIN32
        // The journal lives under the local application data: in test mode
        // a folder of its own.
        QStandardPaths::setTestModeEnabled(true);
#else
        cache_ = std::make_unique<QTemporaryDir>();
        QVERIFY(cache_->isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
#endif
        QVERIFY(!journalFolder().isEmpty());
        QDir(QFileInfo(journalFolder()).absolutePath()).removeRecursively();
    }

    void aSaveStoppedAtEachStepCanBeUndone_data()
    {
        addSaveStepRows();
    }
    void aSaveStoppedAtEachStepCanBeUndone()
    {
        QFETCH(SaveStep, step);
        QFETCH(QString, left);
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(hardLink(path, sandbox.path("twin.htm")));

        QVERIFY(stoppedSave(path, step));
        const QByteArray bytes = TestSandbox::readFile(path);
        if (left == "old")
            QCOMPARE(bytes, kOld);
        else if (left == "new")
            QCOMPARE(bytes, kNew);
        else
            QCOMPARE(bytes, kNew + kOld.mid(kNew.size()));

        const bool journalled = step != SaveStep::CopyKept && step != SaveStep::Finished;
        const QList<UnfinishedSave> found = unfinishedSaves();
        QCOMPARE(found.size(), journalled ? 1 : 0);
        QCOMPARE(unfinishedSavesOf(sandbox.path("twin.htm")).size(), journalled ? 1 : 0);
        if (!journalled) {
            QCOMPARE(filesIn(journalFolder()), QStringList());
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
        QCOMPARE(filesIn(backupFolder()), QStringList());
        QCOMPARE(filesIn(journalFolder()), QStringList());
    }

    // Another instance looking while the save runs sees its entry but must
    // not take it for one cut short.
    void aRunningSaveIsNotUnfinished()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("page.htm", kOld);
        QVERIFY(hardLink(path, sandbox.path("twin.htm")));
        seenWhileRunning = {UnfinishedSave{}};
        journalWhileRunning.clear();
        setSaveStepHook([](SaveStep reached) {
            if (reached == SaveStep::Journalled) {
                seenWhileRunning = unfinishedSaves();
                journalWhileRunning = filesIn(journalFolder());
            }
        });
        const FileError error = saveFile(path, kNew);
        setSaveStepHook(nullptr);
        QVERIFY2(!error.failed(), qPrintable(error.text));
        QCOMPARE(seenWhileRunning.size(), 0);
        QCOMPARE(journalWhileRunning.size(), 1);
        QCOMPARE(TestSandbox::readFile(sandbox.path("twin.htm")), kNew);
        QCOMPARE(filesIn(journalFolder()), QStringList());
        QCOMPARE(filesIn(backupFolder()), QStringList());
    }

private:
    std::unique_ptr<QTemporaryDir> cache_;
};

QTEST_MAIN(StoppedSaveTest)
#include "StoppedSaveTest.moc"
