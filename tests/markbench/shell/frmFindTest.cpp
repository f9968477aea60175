// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/frmFind.h"
#include "platform/desktop/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace markbench;

using platform::MsgButtons;
using platform::MsgIcon;

// Drives the Find dialog through a running workbench: a test starts a WorkbenchFixture, opens a
// document, triggers mnuFind and then types into or clicks the dialog's widgets. Results are read
// from the selection in the document's Text1, from the message boxes the sandbox recorded, and
// from main.findState(), which keeps text, case and direction after the dialog has gone.
// Selections are compared as (start, length) pairs. A document has to be open first, because
// openFind reaches the dialog through that document's menu.
static void select(QPlainTextEdit *box, int start, int length)
{
    // textCursor() hands out a copy, so nothing changes in the box until setTextCursor. The first
    // setPosition moves anchor and cursor together; KeepAnchor then leaves the anchor at start.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Returns (start, length), whichever way the selection was made; with nothing selected, the length
// is 0 and the start is the cursor position.
static QPair<int, int> selection(const QPlainTextEdit *box)
{
    const QTextCursor cursor = box->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// Search > Find... in the given document; returns the dialog it showed.
static frmFind *openFind(frmDoc *doc)
{
    WorkbenchFixture::item(doc, "mnuFind")->trigger();
    return frmFind::of(*doc->window());
}

class frmFindTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after each test function, when its fixture has gone out of scope, so a leftover
        // window is charged to the test that left it.
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void dialogLayoutAndFindButtonEnabling()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmFind *find = openFind(f.doc(0));
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QVERIFY(!find->isModal());
        QCOMPARE(find->windowTitle(), QString("Find"));
        QVERIFY(!(find->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(find->size(), platform::twipsSize(5325, 1335));
        const QPoint screenCentre = find->screen()->geometry().center();
        // Placed before the window has a frame, so off by at most half of it.
        QVERIFY(qAbs(find->frameGeometry().center().x() - screenCentre.x()) <= 4);
        QVERIFY(qAbs(find->frameGeometry().center().y() - screenCentre.y()) <= 15);
        QCOMPARE(find->Label1->buddy(), find->Text1);
        QVERIFY(find->cmdFind->isDefault());
        QCOMPARE(find->optDirection[1]->parentWidget(), find->Frame1);
        QVERIFY(find->optDirection[1]->isChecked());

        QVERIFY(find->Text1->text().isEmpty());
        QVERIFY(!find->cmdFind->isEnabled());
        QTest::keyClicks(find->Text1, "ab");
        QVERIFY(find->cmdFind->isEnabled());
        find->Text1->clear();
        QVERIFY(!find->cmdFind->isEnabled());
        // Enter with nothing to find does nothing.
        QTest::keyClick(find->Text1, Qt::Key_Return);
        // A search that ran and missed would have put up a box, so an empty list shows that none
        // ran.
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());

        // One dialog per main window: Find... again brings back the same one.
        QCOMPARE(openFind(f.doc(0)), find);
        // findChildren also counts hidden dialogs, so a second one could not go unnoticed.
        QCOMPARE(main.findChildren<frmFind *>().size(), 1);
    }

    void tabOrder()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmFind *find = openFind(f.doc(0));
        const QList<QWidget *> expected{find->Text1,           find->chkCase, find->optDirection[0],
                                        find->optDirection[1], find->cmdFind, find->cmdcancel};
        QList<QWidget *> chain;
        // The focus chain is a ring, so the loop ends on the number collected, not on reaching an
        // end. Widgets that Tab passes over are left out; a missing stop would let later or
        // repeated widgets in and fail the comparison.
        for (QWidget *w = find->Text1; chain.size() < expected.size(); w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
        }
        QCOMPARE(chain, expected);
    }

    void selectedWordIsFoundAgainThenTheNext()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("one two one two");
        // Selects the first "two": "one " takes positions 0 to 3, so it starts at 4, and the
        // second one starts at 12.
        select(doc->Text1, 4, 3);
        frmFind *find = openFind(doc);
        QCOMPARE(find->Text1->text(), QString("two"));
        QVERIFY(find->cmdFind->isEnabled());

        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        // The first search starts at the selection itself, so it finds the same word again; only
        // the next one moves on to 12.
        QCOMPARE(selection(doc->Text1), qMakePair(4, 3));
        // Enter in the text box presses the default button.
        QTest::keyClick(find->Text1, Qt::Key_Return);
        QCOMPARE(selection(doc->Text1), qMakePair(12, 3));
        QVERIFY(find->isVisible());
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());

        // Nothing follows position 12, and the search does not wrap round to 4: it reports the
        // miss and leaves the selection alone.
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        const auto box = f.sandbox.dialogs.boxes.first();
        QCOMPARE(box.text, QString("Cannot find \"two\""));
        QCOMPARE(box.title, QString("Markwright Studio"));
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(box.icon, MsgIcon::None);
        QCOMPARE(selection(doc->Text1), qMakePair(12, 3));
    }

    // The find state outlives the dialog: reopening shows the last text,
    // Match Case and direction, unless the document has a selection.
    void reopeningRestoresTheLastSearch()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("Alpha beta alpha");
        frmFind *find = openFind(doc);
        QTest::keyClicks(find->Text1, "alpha");
        find->chkCase->setChecked(true);
        find->optDirection[0]->setChecked(true);
        // Case and direction are in the find state as soon as the controls change, before the
        // dialog is closed.
        QCOMPARE(main.findState().matchCase, 1);
        QCOMPARE(main.findState().findDirection, 0);
        QTest::mouseClick(find->cmdcancel, Qt::LeftButton);
        QVERIFY(!find->isVisible());
        // Cancel does more than hide the dialog: the window no longer has one, so the pointer has
        // to be fetched anew below.
        QVERIFY(!frmFind::of(main));
        QCOMPARE(main.findState().findText, QString("alpha"));

        find = openFind(doc);
        QVERIFY(find);
        QCOMPARE(find->Text1->text(), QString("alpha"));
        QVERIFY(find->chkCase->isChecked());
        QVERIFY(find->optDirection[0]->isChecked());
        QVERIFY(!find->optDirection[1]->isChecked());

        // Esc unloads as Cancel does, keeping what was typed.
        find->Text1->setText("beta");
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!frmFind::of(main));
        QCOMPARE(main.findState().findText, QString("beta"));

        select(doc->Text1, 0, 5);
        // The selected "Alpha" wins over the "beta" kept from the last search.
        QCOMPARE(openFind(doc)->Text1->text(), QString("Alpha"));
    }

    void searchUsesTheBoxPositionsAcrossLineBreaks()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        // A line break is one position in the box but two characters here: the words are at 4 and
        // 14 in the box, where this string has them at 5 and 16.
        doc->setText("one\r\ntwo\r\nthree two");
        frmFind *find = openFind(doc);
        // Match Case is left off, so the capitals still find "two".
        find->Text1->setText("TWO");
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        QCOMPARE(selection(doc->Text1), qMakePair(4, 3));
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        QCOMPARE(selection(doc->Text1), qMakePair(14, 3));
        QCOMPARE(doc->Text1->textCursor().selectedText(), QString("two"));
        QCOMPARE(main.findState().lastFoundStart, 14);
    }

    void findWithoutADocumentDoesNothing()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmFind *find = openFind(f.doc(0));
        f.doc(0)->close();
        // Waits on the event loop, since the window may go on being the active document until its
        // closing has been worked through.
        QTRY_VERIFY(!main.activeDocument());
        find->Text1->setText("x");
        QTest::mouseClick(find->cmdFind, Qt::LeftButton);
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QVERIFY(find->isVisible());
        // The text reaches the find state even though there was no document to search.
        QCOMPARE(main.findState().findText, QString("x"));
    }
};

QTEST_MAIN(frmFindTest)
#include "frmFindTest.moc"
