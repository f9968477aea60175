// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "tests/support/FileFaults.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

using namespace markbench;

using namespace platform;
using inkhold::test::TestSandbox;

// Saving where the file system refuses: a clear message, the old file as it
// was, the typed text still in its window, the program going on.
class DocumentFileFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row as well as after each plain test, so a leftover
    // window is blamed on the row that left it.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // The strings pick the branch in refusedSaves(); a value that matches none of the tests there
    // lands in the last branch, which fills the disk.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("full disk") << "full";
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("folder vanished") << "vanished";
        QTest::newRow("file replaced by a folder") << "folder";
    }
    void refusedSaves()
    {
        QFETCH(QString, fault);
        if (fault == "full" && !inkhold::test::DiskFull::available())
            QSKIP("no full disk can be made for one process on this system");
        WorkbenchFixture f;
        frmMain &main = f.start();
        QDir(f.sandbox.dir.path()).mkdir("site");
        const QString path = f.sandbox.writeFile("site/page.htm", "old text\r\n");
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        const QString typed = QString(2000, u'x') + QStringLiteral("\r\ntyped");
        doc->setText(typed);

        // Both guards are declared outside the branches because the fault has to outlast the
        // branch that sets it up and still hold when Save is triggered.
        std::unique_ptr<inkhold::test::ReadOnlyFile> readOnly;
        std::unique_ptr<inkhold::test::DiskFull> full;
        if (fault == "read-only") {
            readOnly = std::make_unique<inkhold::test::ReadOnlyFile>(path);
            if (!readOnly->active())
                QSKIP("this file system cannot make a file read-only");
        } else if (fault == "vanished") {
#ifdef Q_OS_WIN
            QSKIP("Windows removes no folder that is a program's current folder");
#endif
            QVERIFY(QDir(f.sandbox.path("site")).removeRecursively());
        } else if (fault == "folder") {
            // A folder cannot be made where a file of that name stands, so the file goes first.
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            full = std::make_unique<inkhold::test::DiskFull>();
        }
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        // The full disk ends here so that only the save meets it, not the checks and the second
        // save below.
        full.reset();

        // The count comes first: QCOMPARE leaves the function on a mismatch, so boxes[0] is read
        // only when it exists.
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QVERIFY(!f.sandbox.dialogs.boxes[0].text.isEmpty());
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
        QCOMPARE(doc->text(), typed);
        QVERIFY(main.documentSlot(0).changed);
        if (fault == "full" || fault == "read-only")
            QCOMPARE(TestSandbox::readFile(path), QByteArray("old text\r\n"));
        if (fault == "folder")
            QVERIFY(QFileInfo(path).isDir());
        // A partly written or temporary file left by the failed save would show up in this
        // listing. The "vanished" row skips the check while the folder is still gone.
        if (QFileInfo::exists(f.sandbox.path("site")) && fault != "folder")
            QCOMPARE(QDir(f.sandbox.path("site")).entryList(QDir::Files), QStringList{"page.htm"});
        readOnly.reset();

        // The program goes on: the same text saves once the fault is gone.
        QDir(f.sandbox.dir.path()).mkpath("site");
        const QString elsewhere = f.sandbox.path("site/saved.htm");
        f.sandbox.fileDialog.queuePath(elsewhere);
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        // Saving adds one line end, so the 2007 typed characters come out as 2009 bytes.
        QCOMPARE(TestSandbox::readFile(elsewhere), (typed + "\r\n").toUtf8());
        main.close();
    }

    // The path given to open has already lost its file; lastSlot() still at -1 shows that the
    // failed open took no slot.
    void aFileDeletedAfterTheDialogIsReported()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("brief.htm", "x");
        QFile::remove(path);
        f.open(path);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't open file: " + path);
        QCOMPARE(main.lastSlot(), -1);
        main.close();
    }
};

QTEST_MAIN(DocumentFileFaultsTest)
#include "DocumentFileFaultsTest.moc"
