// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/frmFind.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace markbench;

// Drives the Search menu of a document window inside a running main window and checks the Find
// dialog, the F3 key and the find state behind them. Each test builds its own WorkbenchFixture,
// fills documents with text, triggers menu items or sends keys, and reads the result back as a
// selection in the text box. openMenu shows a menu and hides it again at once; that is enough to
// refresh the enabled state of Find Next, so where a test calls it decides what the next F3 does.
static void openMenu(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    menu->hide();
}

// Counts characters from 0. With nothing selected it gives the cursor position, so an unchanged
// value also shows that a key press did nothing.
static int selectionStart(const frmDoc *doc)
{
    return doc->Text1->textCursor().selectionStart();
}

class SearchMenuTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function, when the fixture local to that test is already destroyed, so
    // a window still visible here was left behind by the test.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void items()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        QCOMPARE(doc->mnuSearch->title(), QString("&Search"));
        QAction *find = WorkbenchFixture::item(doc, "mnuFind");
        QAction *next = WorkbenchFixture::item(doc, "mnuFindNext");
        QCOMPARE(doc->mnuSearch->actions(), (QList<QAction *>{find, next}));
        QCOMPARE(find->text(), QString("&Find..."));
        QVERIFY(find->shortcut().isEmpty());
        QCOMPARE(next->text(), QString("Find &Next"));
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F3));
    }

    // F3 in the text box: with no search text it opens the dialog until the
    // Search menu has been opened and disabled Find Next; then it does nothing
    // until the menu is opened again with a search text.
    void f3FollowsTheMenuState()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("cat dog cat dog");
        doc->Text1->setFocus();

        QTest::keyClick(doc->Text1, Qt::Key_F3);
        frmFind *find = frmFind::of(main);
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QTest::mouseClick(find->cmdcancel, Qt::LeftButton);
        QVERIFY(!frmFind::of(main));

        // The same action is kept for the whole test; only its enabled state changes as the menu
        // opens.
        QAction *next = WorkbenchFixture::item(doc, "mnuFindNext");
        openMenu(doc->mnuSearch);
        QVERIFY(!next->isEnabled());
        doc->Text1->setFocus();
        QTest::keyClick(doc->Text1, Qt::Key_F3);
        QVERIFY(!frmFind::of(main));
        QCOMPARE(doc->text(), QString("cat dog cat dog"));

        // A search through the dialog gives a search text, but F3 waits for
        // the menu to open again.
        WorkbenchFixture::item(doc, "mnuFind")->trigger();
        find = frmFind::of(main);
        find->Text1->setText("dog");
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        // In "cat dog cat dog" the two matches start at 4 and 12.
        QCOMPARE(selectionStart(doc), 4);
        QTest::mouseClick(find->cmdcancel, Qt::LeftButton);
        doc->Text1->setFocus();
        QTest::keyClick(doc->Text1, Qt::Key_F3);
        QCOMPARE(selectionStart(doc), 4);

        openMenu(doc->mnuSearch);
        QVERIFY(next->isEnabled());
        doc->Text1->setFocus();
        QTest::keyClick(doc->Text1, Qt::Key_F3);
        QCOMPARE(selectionStart(doc), 12);
        // No match follows position 12 and the search does not wrap to 4: it reports the text as
        // not found. The count of one box also shows that none of the earlier F3 presses raised a
        // message.
        QTest::keyClick(doc->Text1, Qt::Key_F3);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, QString("Cannot find \"dog\""));
        QVERIFY(!frmFind::of(main));
    }

    // The find state belongs to the run: another window's Find Next uses it.
    void findNextWorksInAnotherWindowAfterTheDialogClosed()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        f.doc(0)->setText("one");
        WorkbenchFixture::item(f.doc(0), "mnuFind")->trigger();
        frmFind *find = frmFind::of(main);
        // The text is typed but never searched for, and Cancel still keeps it for Find Next. Upper
        // case against "two" shows that the match ignores case: in "x two" it starts at 2.
        find->Text1->setText("TWO");
        QTest::mouseClick(find->cmdcancel, Qt::LeftButton);

        main.NewDocumentWindow();
        frmDoc *other = f.doc(1);
        other->setText("x two");
        WorkbenchFixture::item(other, "mnuFindNext")->trigger();
        QCOMPARE(selectionStart(other), 2);
        QCOMPARE(other->Text1->textCursor().selectedText(), QString("two"));
        QVERIFY(!frmFind::of(main));
    }
};

QTEST_MAIN(SearchMenuTest)
#include "SearchMenuTest.moc"
