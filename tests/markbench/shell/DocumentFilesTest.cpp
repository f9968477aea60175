// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/DocumentFiles.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using namespace markbench;

using namespace platform;
using inkhold::test::TestSandbox;

// Drives the document windows through their menu items and compares the bytes on disk, the window
// title and the state of the document's slot. Dialogs are answered from queues in the sandbox, so
// an answer has to be queued before the action that asks for it. A document still marked as
// changed makes main.close() ask as well, which is why several tests queue a No just before their
// last line.
class DocumentFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // Three new documents take slots 0, 1 and 2. After slot 1 is closed, the next document gets
    // slot 3 rather than the free one, which leaves slots 0, 2 and 3 alive. The number in the
    // title follows the slot.
    void slotsAreNeverReused()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        for (int i = 0; i < 3; ++i)
            f.mainItem("mnuNew")->trigger();
        QCOMPARE(f.doc(1)->windowTitle(), QString("Document1"));
        QCOMPARE(f.doc(2)->property("tag").toString(), QString("2"));
        f.doc(1)->close();
        QVERIFY(main.documentSlot(1).closed);
        WorkbenchFixture::item(f.doc(2), "mnuNew")->trigger();
        QCOMPARE(main.lastSlot(), 3);
        QCOMPARE(f.doc(3)->windowTitle(), QString("Document3"));
        QCOMPARE(main.liveDocuments().size(), 3);
        main.close();
    }

    // A size of zero or more is the length of the file to write; -1 leaves the path empty and -2
    // puts a folder there. An empty message means that the file must open. The first two rows sit
    // on either side of the limit: 65000 bytes load, one more is refused.
    void openRefusesWhatItCannotLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("65000 bytes opens") << "exact.html" << 65000 << QString();
        QTest::newRow("65001 bytes") << "big.html" << 65001 << "The file is too large to open.";
        QTest::newRow("missing") << "gone.html" << -1 << "Can't open file: %1";
        QTest::newRow("a folder") << "folder" << -2 << "Can't open file: %1";
    }
    void openRefusesWhatItCannotLoad()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        WorkbenchFixture f;
        frmMain &main = f.start();
        QString path = f.sandbox.path(name);
        if (size >= 0)
            f.sandbox.writeFile(name, QByteArray(size, 'x'));
        if (size == -2)
            QDir(f.sandbox.dir.path()).mkdir(name);
        f.open(path);
        // Checked for the refused rows too: the dialog comes up first, and the path is judged only
        // after it was chosen.
        QCOMPARE(f.sandbox.fileDialog.shown.last().filter,
                 QString("HTML Files|*.html|HTM Files|*.htm|Text Files|*.txt|All Files|*.*"));
        if (message.isEmpty()) {
            QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
            QCOMPARE(main.lastSlot(), 0);
            QCOMPARE(f.doc(0)->text().size(), 65000);
            QCOMPARE(f.doc(0)->windowTitle(), path.toUpper());
        } else {
            QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
            // The "too large" message has no %1, so arg() hands it back unchanged; the other
            // messages get the path filled in.
            QCOMPARE(f.sandbox.dialogs.boxes[0].text, message.arg(path));
            QCOMPARE(f.sandbox.dialogs.boxes[0].title, QString("Markwright Studio"));
            QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::None);
            QCOMPARE(main.lastSlot(), -1);
        }
        main.close();
    }

    // Each saved value is the loaded bytes plus "\r\n", even when the text already ends in a line
    // end: the 4 bytes "a\nb\n" become 6. Nothing else may change, neither the encoding, the byte
    // order mark nor the style of the line ends.
    void loadThenSaveGivesTheBytesBackPlusOneLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("crlf") << QByteArray("<P>a</P>\r\n<P>b</P>\r\n")
                              << QByteArray("<P>a</P>\r\n<P>b</P>\r\n\r\n");
        QTest::newRow("lf only") << QByteArray("a\nb\n") << QByteArray("a\nb\n\r\n");
        // The literal is split because a hex escape takes in every hex digit that follows;
        // unsplit, the "caf" would be read as part of "\xBF".
        QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBF"
                                                     "caf\xC3\xA9\r\n")
                                       << QByteArray("\xEF\xBB\xBF"
                                                     "caf\xC3\xA9\r\n\r\n");
        QTest::newRow("utf8 no-break space") << QByteArray("a\xC2\xA0"
                                                           "b")
                                             << QByteArray("a\xC2\xA0"
                                                           "b\r\n");
        // The byte E9 followed by a space is not valid UTF-8, so this row fails if the loader
        // insists on UTF-8 or the saver converts to it.
        QTest::newRow("windows-1252")
            << QByteArray("caf\xE9 \x80\x93\r\n") << QByteArray("caf\xE9 \x80\x93\r\n\r\n");
        // The lengths are given because a QByteArray made from a plain literal would stop at the
        // first NUL: 7 bytes go in and 9 come out.
        QTest::newRow("nul bytes")
            << QByteArray("a\0b\0\r\nc", 7) << QByteArray("a\0b\0\r\nc\r\n", 9);
        QTest::newRow("mixed line ends are kept")
            << QByteArray("a\r\nb\nc") << QByteArray("a\r\nb\nc\r\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
    }
    void loadThenSaveGivesTheBytesBackPlusOneLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        QVERIFY(!main.documentSlot(0).changed);
        // The slot holds the path in upper case, yet the save below must write to the path as it
        // was spelt; reading the file back through path checks that.
        QCOMPARE(main.documentSlot(0).fileName, path.toUpper());
        // Save before the File menu was ever opened: still enabled.
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(TestSandbox::readFile(path), saved);
#ifndef Q_OS_WIN
        // No upper-case twin; Windows' file systems ignore case, so there it is the same file.
        QVERIFY(!QFileInfo::exists(path.toUpper()) || path == path.toUpper());
#endif
        main.close();
    }

    // "nowhere" is never created, while the test makes "folder" itself, so one target lacks its
    // parent and the other is occupied by a directory.
    void failedSaveKeepsTheOldFileAndTheWindowAsItWas_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "nowhere/page.htm";
        QTest::newRow("a folder in its place") << "folder";
    }
    void failedSaveKeepsTheOldFileAndTheWindowAsItWas()
    {
        QFETCH(QString, target);
        WorkbenchFixture f;
        frmMain &main = f.start();
        QDir(f.sandbox.dir.path()).mkdir("folder");
        const QString original = f.sandbox.writeFile("page.htm", "old\r\n");
        frmDoc *doc = f.open(original);
        doc->setText("typed");
        f.sandbox.fileDialog.queuePath(f.sandbox.path(target));
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QVERIFY(!f.sandbox.dialogs.boxes[0].text.isEmpty());
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        // Title, file name and changed mark may move to the new path only after a successful
        // write. Had they moved here, a later Save would aim at a file that was never written.
        QCOMPARE(doc->windowTitle(), original.toUpper());
        QVERIFY(main.documentSlot(0).changed);
        QCOMPARE(main.documentSlot(0).fileName, original.toUpper());
        QCOMPARE(doc->text(), QString("typed"));
        QCOMPARE(TestSandbox::readFile(original), QByteArray("old\r\n"));
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        main.close();
    }

    void saveAsShowsThePathInUpperCaseAndWritesThePathAsChosen()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        QTest::keyClicks(doc->Text1, "hello");
        QVERIFY(main.documentSlot(0).changed);
        const QString path = f.sandbox.path("Mixed.htm");
        f.sandbox.fileDialog.queuePath(path);
        // Ctrl+A is Save As here, even with the focus in the text box.
        doc->Text1->setFocus();
        QTest::keyClick(doc->Text1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 1);
        QVERIFY(f.sandbox.fileDialog.shown[0].mode == CommonDialog::Mode::Save);
        QCOMPARE(doc->windowTitle(), path.toUpper());
        QCOMPARE(TestSandbox::readFile(path), QByteArray("hello\r\n"));
        QVERIFY(!main.documentSlot(0).changed);
        // The recent files list keeps the spelling that was chosen, unlike the title.
        QCOMPARE(f.settings->read("RecentFiles", "Recent0"), path);
        // Save now rewrites the same file, never an upper-case twin.
        doc->setText("again");
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), QByteArray("again\r\n"));
        // Still the one dialog from Save As: Save found its path without asking again.
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 1);
        main.close();
    }

    // Both items start out enabled and are brought up to date only when the File menu is about to
    // show. Text made up of white space alone, such as "  \r\n", disables them; " x " enables them
    // again.
    void fileMenuEnablesSaveAndPrintWhenItOpens()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        frmDoc *doc = f.open(f.sandbox.writeFile("a.htm", "  \r\n"));
        QAction *save = WorkbenchFixture::item(doc, "mnuSave");
        QAction *print = WorkbenchFixture::item(doc, "mnuPrint");
        QVERIFY(save->isEnabled() && print->isEnabled());
        // Emitting the signal by hand runs the menu's update without popping up a real menu.
        emit doc->mnuFile->aboutToShow();
        QVERIFY(!save->isEnabled());
        QVERIFY(!print->isEnabled());
        doc->setText(" x ");
        emit doc->mnuFile->aboutToShow();
        QVERIFY(save->isEnabled());
        QVERIFY(print->isEnabled());
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        main.close();
    }

    // An answer of -1 means that no question may appear. The last row has no file name, so its Yes
    // leads on to Save As; that dialog is cancelled, and the row expects the window to close with
    // nothing written. Its "written" value is not looked at.
    void closeQuery_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("unchanged asks nothing") << false << true << -1 << true << QByteArray("x");
        QTest::newRow("no") << true << true << int(MsgAnswer::No) << true << QByteArray("x");
        QTest::newRow("cancel") << true << true << int(MsgAnswer::Cancel) << false
                                << QByteArray("x");
        QTest::newRow("yes saves")
            << true << true << int(MsgAnswer::Yes) << true << QByteArray("xy\r\n");
        QTest::newRow("yes then cancelled save as")
            << true << false << int(MsgAnswer::Yes) << true << QByteArray();
    }
    void closeQuery()
    {
        QFETCH(bool, edited);
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, written);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("a.htm", "x");
        // The comma operator creates the window first and then fetches it from slot 0, so both
        // cases fit into one expression.
        frmDoc *doc = named ? f.open(path) : (main.NewDocumentWindow(), f.doc(0));
        if (edited)
            doc->setText(named ? "xy" : "unnamed");
        if (answer >= 0)
            f.sandbox.dialogs.queueAnswer(MsgAnswer(answer));
        // Meant for the unnamed row's Save As. A named document saves straight to its own path.
        f.sandbox.fileDialog.queueCancel();
        WorkbenchFixture::item(doc, "mnuClose")->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            const auto &box = f.sandbox.dialogs.boxes[0];
            QCOMPARE(box.text, "The text in " + doc->windowTitle() +
                                   " has changed.\r\nDo you want to save the changes?");
            QVERIFY(box.buttons == MsgButtons::YesNoCancel);
            QVERIFY(box.icon == MsgIcon::Exclamation);
        }
        QCOMPARE(main.documentSlot(0).closed, closes);
        // An unnamed document has no file of its own to read, so the folder is listed instead:
        // a.htm, written by the test itself, must be the only match.
        if (named)
            QCOMPARE(TestSandbox::readFile(path), written);
        else
            QCOMPARE(QDir(f.sandbox.dir.path()).entryList({"*.htm*"}, QDir::Files),
                     QStringList{"a.htm"});
        // After Cancel the document is still open and changed, so closing the main window asks
        // once more.
        if (!closes)
            f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        main.close();
    }

    // Shutting down asks about the changed documents one after another and saves each as soon as
    // it gets its Yes. Cancel at the second question therefore keeps both windows open, but the
    // first file is already written.
    void cancelAtTheSecondQuestionStopsTheShutDown()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString first = f.sandbox.writeFile("one.htm", "1");
        const QString second = f.sandbox.writeFile("two.htm", "2");
        f.open(first)->setText("one edited");
        f.open(second)->setText("two edited");
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Cancel);
        QVERIFY(!main.close());
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 2);
        QVERIFY(main.isVisible());
        QCOMPARE(main.liveDocuments().size(), 2);
        QCOMPARE(TestSandbox::readFile(first), QByteArray("one edited\r\n"));
        QCOMPARE(TestSandbox::readFile(second), QByteArray("2"));
        // CurDir still being empty shows that the cancelled close stopped before this setting was
        // stored.
        QVERIFY(f.settings->read("Misc", "CurDir").isEmpty());

        // One answer is enough this time: the first document was saved in the earlier attempt and
        // no longer counts as changed.
        f.sandbox.dialogs.queueAnswer(MsgAnswer::Yes);
        QVERIFY(main.close());
        QCOMPARE(TestSandbox::readFile(second), QByteArray("two edited\r\n"));
    }
};

QTEST_MAIN(DocumentFilesTest)
#include "DocumentFilesTest.moc"
