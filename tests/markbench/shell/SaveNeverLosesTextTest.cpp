// SPDX-License-Identifier: MIT
#include "markbench/shell/OpenPaths.h"
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/UnfinishedSaves.h"
#include "platform/core/FileMove.h"
#include "platform/core/FileSave.h"
#include "platform/core/SaveJournal.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ForkedChild.h"
#include "tests/support/HardLink.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <unistd.h>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace markbench;
using namespace platform;
using inkhold::test::TestSandbox;

namespace {

QString typedText()
{
    return QStringLiteral("typed <b>text</b>\r\nsecond line");
}

// How many boxes carry a text other than the close question.
qsizetype errorBoxes(const TestSandbox &sandbox)
{
    qsizetype count = 0;
    for (const ScriptedDialogs::Box &box : sandbox.dialogs.boxes)
        count += box.text.startsWith("The text in ") ? 0 : 1;
    return count;
}

// What another program writes over the page: the same size when it renames
// its file over the page.
QByteArray theirText(const QString &how)
{
    return how == "rename" ? "their text" : "their longer text\r\n";
}

// Writes theirText(arguments[0]) to the file at arguments[1], and renames it
// over arguments[2] when that is another file.
INKHOLD_CHILD_JOB(writeTheirText)
{
    const QByteArray theirs = theirText(arguments[0]);
    QFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly) || file.write(theirs) != theirs.size())
        return 1;
    file.close();
    return arguments[1] == arguments[2] || !moveOver(arguments[1], arguments[2]).failed() ? 0 : 1;
}

#ifdef _WIN32
// Opening a file through the dialog makes its folder the current one, which
// Windows does not let anyone remove.
constexpr const char *kNoRemovingTheCurrentFolder =
    "Windows refuses to remove the folder that is the current one";
#endif

// Rewrites path (which has a second link, so it is rewritten in place) in a
// child killed once the new bytes are written and before the file is cut to
// their length; whether it was.
#ifdef _WIN32
// What QProcess::kill() ends a process with.
constexpr UINT kKilled = 0xf291;

INKHOLD_CHILD_JOB(saveKilledMidway)
{
    // The parent's journal folder.
    QStandardPaths::setTestModeEnabled(true);
    setSaveStepHook([](SaveStep step) {
        if (step == SaveStep::NewBytesWritten)
            TerminateProcess(GetCurrentProcess(), kKilled);
    });
    saveFile(arguments[0], "<p>new</p>\r\n");
    return 0;
}

bool killedInTheMiddleOfASave(const QString &path)
{
    inkhold::test::ChildProcess saver("saveKilledMidway", {path});
    return saver.wait() == -1;
}
#else
bool killedInTheMiddleOfASave(const QString &path)
{
    return inkhold::test::runInChild([&] {
               setSaveStepHook([](SaveStep step) {
                   if (step == SaveStep::NewBytesWritten)
                       ::raise(SIGKILL);
               });
               (void)saveFile(path, "<p>new</p>\r\n");
               return 0;
           }).signal == SIGKILL;
}
#endif

} // namespace

// A save that does not write keeps the window and its text, whatever asked
// for it; a file another program changed is not written over unasked; a save
// cut short by a crash is offered back.
class SaveNeverLosesTextTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        cache_ = std::make_unique<QTemporaryDir>();
        QVERIFY(cache_->isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_->path()));
#ifdef _WIN32
        // The journal lives under the local application data: in test mode
        // a folder of its own, emptied for each test.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QFileInfo(journalFolder()).absolutePath()).removeRecursively();
#endif
    }
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void aFailedWriteKeepsTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("fault");
        QTest::newRow("Close, folder removed") << "close"
                                               << "vanished";
        QTest::newRow("Close, disk full") << "close"
                                          << "full";
        QTest::newRow("close box, folder removed") << "close box"
                                                   << "vanished";
        QTest::newRow("document's Exit, folder removed") << "document exit"
                                                         << "vanished";
        QTest::newRow("main window's Exit, disk full") << "main exit"
                                                       << "full";
        QTest::newRow("main window's close box, folder removed") << "main close"
                                                                 << "vanished";
    }
    void aFailedWriteKeepsTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(QString, fault);
        if (fault == "full" && !inkhold::test::DiskFull::available())
            QSKIP("no full disk can be made for one process here");
#ifdef _WIN32
        if (fault == "vanished")
            QSKIP(kNoRemovingTheCurrentFolder);
#endif
        WorkbenchFixture f;
        frmMain &main = f.start();
        QVERIFY(QDir(f.sandbox.dir.path()).mkdir("site"));
        const QString path = f.sandbox.writeFile("site/page.htm", "old text\r\n");
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        doc->setText(typedText());
        std::unique_ptr<inkhold::test::DiskFull> full;
        if (fault == "vanished")
            QVERIFY(QDir(f.sandbox.path("site")).removeRecursively());
        else
            full = std::make_unique<inkhold::test::DiskFull>();

        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        if (how == "close")
            WorkbenchFixture::item(doc, "mnuClose")->trigger();
        else if (how == "close box")
            QVERIFY(!doc->close());
        else if (how == "document exit")
            WorkbenchFixture::item(doc, "mnuExit")->trigger();
        else if (how == "main exit")
            f.mainItem("mnuExit")->trigger();
        else
            QVERIFY(!main.close());
        full.reset();

        QCOMPARE(errorBoxes(f.sandbox), 1);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 2);
        QVERIFY(f.sandbox.dialogs.boxes[1].icon == MsgIcon::Exclamation);
        QVERIFY(main.isVisible());
        QVERIFY(doc->isVisible());
        QCOMPARE(main.liveDocuments(), QList<frmDoc *>{doc});
        QCOMPARE(doc->text(), typedText());
        QVERIFY(main.documentSlot(0).changed);
        // A shut-down that stopped stored nothing.
        QVERIFY(f.settings->read("Misc", "CurDir").isEmpty());
        if (fault == "full")
            QCOMPARE(TestSandbox::readFile(path), QByteArray("old text\r\n"));

        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        QVERIFY(main.close());
    }

    // The first window's save writes, the second's fails: the shut-down stops
    // there with both windows open.
    void aFailedWriteStopsTheShutDown()
    {
#ifdef _WIN32
        QSKIP(kNoRemovingTheCurrentFolder);
#endif
        WorkbenchFixture f;
        frmMain &main = f.start();
        QVERIFY(QDir(f.sandbox.dir.path()).mkdir("site"));
        const QString first = f.sandbox.writeFile("one.htm", "1");
        const QString second = f.sandbox.writeFile("site/two.htm", "2");
        f.open(first)->setText("one edited");
        f.open(second)->setText("two edited");
        QVERIFY(QDir(f.sandbox.path("site")).removeRecursively());
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        QVERIFY(!main.close());
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 3);
        QCOMPARE(errorBoxes(f.sandbox), 1);
        QCOMPARE(main.liveDocuments().size(), 2);
        QCOMPARE(TestSandbox::readFile(first), QByteArray("one edited\r\n"));
        QCOMPARE(f.doc(1)->text(), QString("two edited"));
        QVERIFY(main.documentSlot(1).changed);
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        QVERIFY(main.close());
    }

    void aFileChangedByAnotherProgramIsNotOverwrittenUnasked_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("rewritten in place, No") << "rewrite" << int(MsgAnswer::No);
        QTest::newRow("rewritten in place, Yes") << "rewrite" << int(MsgAnswer::Yes);
        QTest::newRow("replaced by rename, same size, No") << "rename" << int(MsgAnswer::No);
        QTest::newRow("replaced by rename, same size, Yes") << "rename" << int(MsgAnswer::Yes);
        QTest::newRow("opened from the command line, rewritten, No")
            << "command line" << int(MsgAnswer::No);
    }
    void aFileChangedByAnotherProgramIsNotOverwrittenUnasked()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", "old text\r\n");
        if (how == "command line")
            openCommandLineFiles(main, {path}, {});
        frmDoc *doc = how == "command line" ? main.activeDocument() : f.open(path);
        QVERIFY(doc);
        doc->setText(typedText());
        const QByteArray theirs = theirText(how);
        const QString staged = f.sandbox.path("staged.htm");
        // The other program writes in place, or writes a new file and renames
        // it over the old one.
        const QString written = how != "rename" ? path : f.sandbox.path("staged.htm");
        inkhold::test::ChildProcess other("writeTheirText", {how, written, path});
        QCOMPARE(other.wait(), 0);
        QCOMPARE(TestSandbox::readFile(path), theirs);

        f.sandbox.dialogs.queueAnswer(MsgAnswer(answer));
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box &box = f.sandbox.dialogs.boxes[0];
        QCOMPARE(box.text, "The file " + path +
                               " was changed by another program.\r\nDo you want to overwrite it?");
        QVERIFY(box.buttons == MsgButtons::YesNo);
        QVERIFY(box.icon == MsgIcon::Exclamation);
        QCOMPARE(box.title, QString("Markwright Studio"));
        if (answer == int(MsgAnswer::No)) {
            QCOMPARE(TestSandbox::readFile(path), theirs);
            QVERIFY(main.documentSlot(0).changed);
            QCOMPARE(doc->text(), typedText());
        } else {
            QCOMPARE(TestSandbox::readFile(path), (typedText() + "\r\n").toUtf8());
            QVERIFY(!main.documentSlot(0).changed);
            // What this save wrote is the file now: the next Save asks nothing.
            doc->setText("again");
            WorkbenchFixture::item(doc, "mnuSave")->trigger();
            QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
            QCOMPARE(TestSandbox::readFile(path), QByteArray("again\r\n"));
        }
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        main.close();
    }

    // No to the overwrite question in a close: nothing was saved, so nothing
    // may close; Save As to a new name asks nothing.
    void noToOverwriteInACloseKeepsTheWindow()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", "old text\r\n");
        frmDoc *doc = f.open(path);
        doc->setText(typedText());
        f.sandbox.writeFile("page.htm", "their longer text\r\n");
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        QVERIFY(!main.close());
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 2);
        QVERIFY(f.sandbox.dialogs.boxes[1].text.contains("was changed by another program"));
        QCOMPARE(main.liveDocuments(), QList<frmDoc *>{doc});
        QVERIFY(main.documentSlot(0).changed);
        QCOMPARE(TestSandbox::readFile(path), QByteArray("their longer text\r\n"));

        const QString copy = f.sandbox.path("copy.htm");
        f.sandbox.fileDialog.queuePath(copy);
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 2);
        QCOMPARE(TestSandbox::readFile(copy), (typedText() + "\r\n").toUtf8());
        QVERIFY(main.close());
    }

    // A save killed mid-way through an in-place rewrite leaves a spliced file;
    // the next start (or the next open of the file) offers the old text back.
    void anUnfinishedSaveIsOfferedBack_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<int>("answer");
        QTest::newRow("at start, Yes") << true << int(MsgAnswer::Yes);
        QTest::newRow("at start, No") << true << int(MsgAnswer::No);
        QTest::newRow("on open, Yes") << false << int(MsgAnswer::Yes);
        QTest::newRow("on open, No") << false << int(MsgAnswer::No);
    }
    void anUnfinishedSaveIsOfferedBack()
    {
        QFETCH(bool, atStart);
        QFETCH(int, answer);
        WorkbenchFixture f;
        const QByteArray old = QByteArray("<p>an old line of the page</p>\r\n").repeated(90);
        const QString path = f.sandbox.writeFile("page.htm", old);
        QVERIFY(inkhold::test::hardLink(path, f.sandbox.path("twin.htm")));
        QVERIFY(killedInTheMiddleOfASave(path));
        const QByteArray spliced = TestSandbox::readFile(path);
        QVERIFY(spliced.startsWith("<p>new</p>\r\n") && spliced.size() == old.size());
        const QList<UnfinishedSave> journal = unfinishedSaves();
        QCOMPARE(journal.size(), 1);

        frmMain &main = f.start();
        f.sandbox.dialogs.queueAnswer(MsgAnswer(answer));
        frmDoc *doc = nullptr;
        if (atStart)
            offerUnfinishedSaves(&main, unfinishedSaves());
        else
            doc = f.open(path);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        const ScriptedDialogs::Box &box = f.sandbox.dialogs.boxes[0];
        QCOMPARE(box.text, "The last save of " + QFileInfo(path).canonicalFilePath() +
                               " did not finish. Its old text is kept in " + journal[0].copy +
                               ".\r\nDo you want to put the old text back? No keeps the file "
                               "as it is.");
        QVERIFY(box.buttons == MsgButtons::YesNo);
        QVERIFY(box.icon == MsgIcon::Exclamation);
        QCOMPARE(box.title, QString("Markwright Studio"));
        const QByteArray expected = answer == int(MsgAnswer::Yes) ? old : spliced;
        QCOMPARE(TestSandbox::readFile(path), expected);
        QCOMPARE(TestSandbox::readFile(f.sandbox.path("twin.htm")), expected);
        if (doc)
            QCOMPARE(doc->text().toUtf8(), expected);
        // Either answer ends the journal: the next start and open are silent.
        QCOMPARE(unfinishedSaves().size(), 0);
        QVERIFY(!QFileInfo::exists(journal[0].copy));
        f.open(path);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QVERIFY(main.close());
    }

    // The old text cannot go back (a folder now stands where the file was):
    // the user is told and the copy stays for another try.
    void aFailedRestoreKeepsTheCopy()
    {
        WorkbenchFixture f;
        const QString path = f.sandbox.writeFile("page.htm", QByteArray(3000, 'o'));
        QVERIFY(inkhold::test::hardLink(path, f.sandbox.path("twin.htm")));
        QVERIFY(killedInTheMiddleOfASave(path));
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        frmMain &main = f.start();
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        offerUnfinishedSaves(&main, unfinishedSaves());
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 2);
        QVERIFY(f.sandbox.dialogs.boxes[1].icon == MsgIcon::Exclamation);
        QVERIFY(!f.sandbox.dialogs.boxes[1].text.isEmpty());
        const QList<UnfinishedSave> kept = unfinishedSaves();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(TestSandbox::readFile(kept[0].copy), QByteArray(3000, 'o'));
        QVERIFY(main.close());
    }

private:
    std::unique_ptr<QTemporaryDir> cache_;
};

QTEST_MAIN(SaveNeverLosesTextTest)
#include "SaveNeverLosesTextTest.moc"
