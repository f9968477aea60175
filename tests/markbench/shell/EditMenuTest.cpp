// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/DocumentSlot.h"

#include <QClipboard>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace markbench;

// Drives the Edit menu of a document window and checks its captions, keys, item states and effects
// on text and clipboard. Each test builds its own WorkbenchFixture, takes the first document, sets
// text and selection, then triggers items directly or sends keys to the text box. Item states are
// refreshed when the menu opens, not when the selection changes, so a test that needs current
// states opens the menu after selecting. Positions count a line end as one character in the box,
// while the document's text gives it as CR LF. The clipboard is shared by the tests, so each one
// sets what it relies on.
static void select(QPlainTextEdit *box, int start, int length)
{
    // textCursor returns a copy, so the box changes only at setTextCursor. The first setPosition
    // moves anchor and caret together and the second leaves the anchor, so length 0 just places
    // the caret.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Opens a menu the way the user does, so its states are set, and closes it.
static void openMenu(QMenu *menu)
{
    // popup returns at once, where exec would wait for the user. Hiding the menu again keeps it
    // from counting as a window left open.
    menu->popup(QPoint(0, 0));
    menu->hide();
}

// The text F5 is expected to insert for a moment: short date, a blank and short time, in the
// system's locale.
static QString dateTimeText(const QDateTime &moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(moment.time(), QLocale::ShortFormat);
}

class EditMenuTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and data row, when the test's local fixture is already gone,
    // so a leftover window is charged to the test that left it.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        // The state before the menu has ever been opened: Delete alone starts disabled, the others
        // can be reached by key at once.
        QTest::addColumn<bool>("enabled");
        QTest::newRow("cut") << "mnuCut"
                             << "Cu&t" << QKeySequence("Ctrl+X") << true;
        QTest::newRow("copy") << "mnuCopy"
                              << "&Copy" << QKeySequence("Ctrl+C") << true;
        QTest::newRow("paste") << "mnuPaste"
                               << "&Paste" << QKeySequence("Ctrl+V") << true;
        QTest::newRow("delete") << "mnuDelete"
                                << "De&lete" << QKeySequence("Del") << false;
        // No shortcut here, because Ctrl+A belongs to Save As; ctrlAIsSaveAsNotSelectAll checks
        // that.
        QTest::newRow("select all") << "mnuSelectAll"
                                    << "Select &All" << QKeySequence() << true;
        QTest::newRow("date/time") << "mnuTime"
                                   << "&Date/Time" << QKeySequence("F5") << true;
    }
    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        QAction *action = WorkbenchFixture::item(doc, name.toLatin1().constData());
        QVERIFY(action);
        QVERIFY(doc->mnuEdit->actions().contains(action));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(doc->mnuEdit->title(), QString("&Edit"));
    }

    void openingSetsTheStates_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("clipboard"); // text, image or empty
        QTest::addColumn<bool>("pasteEnabled");
        QTest::newRow("nothing selected, text") << false << "text" << true;
        // A picture fills the clipboard but holds no text, so Paste is disabled just as with an
        // empty clipboard.
        QTest::newRow("selection, only a picture") << true << "image" << false;
        QTest::newRow("selection, empty clipboard") << true << "empty" << false;
    }
    void openingSetsTheStates()
    {
        QFETCH(bool, selected);
        QFETCH(QString, clipboard);
        QFETCH(bool, pasteEnabled);
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("some text");
        // Position 5 is the t of "text", so length 4 selects that word and 0 leaves a bare caret
        // there.
        select(doc->Text1, 5, selected ? 4 : 0);
        QClipboard *board = QGuiApplication::clipboard();
        if (clipboard == "text") {
            board->setText("pasted");
        } else if (clipboard == "image") {
            QImage picture(4, 4, QImage::Format_RGB32);
            // A new QImage has uninitialised pixels, so it is filled before use.
            picture.fill(Qt::red);
            board->setImage(picture);
        } else {
            board->clear();
        }
        // Opened after selection and clipboard are both set, since the states are worked out at
        // this moment.
        openMenu(doc->mnuEdit);
        for (const char *name : {"mnuCut", "mnuCopy", "mnuDelete"})
            QCOMPARE(WorkbenchFixture::item(doc, name)->isEnabled(), selected);
        QCOMPARE(WorkbenchFixture::item(doc, "mnuPaste")->isEnabled(), pasteEnabled);
        QVERIFY(WorkbenchFixture::item(doc, "mnuSelectAll")->isEnabled());
        QVERIFY(WorkbenchFixture::item(doc, "mnuTime")->isEnabled());
    }

    void selectAllThenDeleteEmptiesAndMarksChanged()
    {
        WorkbenchFixture f;
        f.start();
        frmDoc *doc = f.open(f.sandbox.writeFile("page.html", "<p>one</p>\r\n<p>two</p>"));
        QVERIFY(doc);
        QVERIFY(!doc->documentSlot().changed);
        WorkbenchFixture::item(doc, "mnuSelectAll")->trigger();
        const QTextCursor cursor = doc->Text1->textCursor();
        QCOMPARE(cursor.selectionStart(), 0);
        // 10 characters, one for the CR LF, and 10 more make 21.
        QCOMPARE(cursor.selectionEnd(), 21);
        // Delete starts disabled, and trigger does nothing on a disabled action, so the menu must
        // be opened with the selection in place.
        openMenu(doc->mnuEdit);
        QAction *del = WorkbenchFixture::item(doc, "mnuDelete");
        QVERIFY(del->isEnabled());
        del->trigger();
        QCOMPARE(doc->text(), QString());
        QVERIFY(doc->documentSlot().changed);
    }

    // Del belongs to the text box until the Edit menu has enabled Delete;
    // from then on the menu item handles it.
    void delKeyBeforeAndAfterTheMenuOpened()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("abcdef");
        doc->Text1->setFocus();
        select(doc->Text1, 0, 0);
        // The menu has not been opened yet, so the box itself takes the key and deletes the a
        // after the caret.
        QTest::keyClick(doc->Text1, Qt::Key_Delete);
        QCOMPARE(doc->text(), QString("bcdef"));

        select(doc->Text1, 1, 2);
        openMenu(doc->mnuEdit);
        // The text would look the same if the box had handled Del; the count shows that the menu
        // item did.
        int fired = 0;
        connect(WorkbenchFixture::item(doc, "mnuDelete"), &QAction::triggered, this,
                [&fired] { ++fired; });
        // Removes "cd" from "bcdef" and leaves the caret at 1, before the e that the next Del
        // deletes.
        QTest::keyClick(doc->Text1, Qt::Key_Delete);
        QCOMPARE(fired, 1);
        QCOMPARE(doc->text(), QString("bef"));
        // Still enabled with nothing selected: Del goes on deleting forward.
        QTest::keyClick(doc->Text1, Qt::Key_Delete);
        QCOMPARE(fired, 2);
        QCOMPARE(doc->text(), QString("bf"));
    }

    // The items keep the state of the last opening; reached by their keys
    // with nothing selected, Cut and Copy leave the clipboard alone.
    void cutAndCopyWithNothingSelectedKeepTheClipboard()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("abc");
        doc->Text1->setFocus();
        select(doc->Text1, 0, 2);
        openMenu(doc->mnuEdit);
        // Drops the selection without reopening the menu, so Cut and Copy stay enabled from the
        // opening above.
        select(doc->Text1, 1, 0);
        QGuiApplication::clipboard()->setText("kept");
        int fired = 0;
        for (const char *name : {"mnuCut", "mnuCopy"})
            connect(WorkbenchFixture::item(doc, name), &QAction::triggered, this,
                    [&fired] { ++fired; });
        QTest::keyClick(doc->Text1, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(doc->Text1, Qt::Key_C, Qt::ControlModifier);
        // Both keys must have reached their items; otherwise an untouched clipboard would prove
        // nothing.
        QCOMPARE(fired, 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QCOMPARE(doc->text(), QString("abc"));
    }

    void f5ReplacesTheSelectedWordWithDateAndTime()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("Updated: WHEN.");
        doc->Text1->setFocus();
        // "Updated: " is 9 characters long, so this selects WHEN and leaves the full stop.
        select(doc->Text1, 9, 4);
        const QDateTime before = QDateTime::currentDateTime();
        QTest::keyClick(doc->Text1, Qt::Key_F5);
        const QDateTime after = QDateTime::currentDateTime();
        const QString text = doc->text();
        // The minute may turn between the two readings, so the time from just before the key or
        // just after it will do.
        QVERIFY2(text == "Updated: " + dateTimeText(before) + "." ||
                     text == "Updated: " + dateTimeText(after) + ".",
                 qPrintable(text));
        QVERIFY(doc->documentSlot().changed);
    }

    void cutThenPasteRestores()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("one\r\ntwo three");
        doc->Text1->setFocus();
        // Runs from the e at 2 across the line end at 3 to the end of "two" at 7, so the cut joins
        // both lines.
        select(doc->Text1, 2, 5);
        QTest::keyClick(doc->Text1, Qt::Key_X, Qt::ControlModifier);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // The clipboard text has a bare LF for the line end, while the document gives CR LF again
        // once it is pasted back.
        QCOMPARE(data->text(), QString("e\ntwo"));
        // Put as text: the menu command, not the box's rich copy, handled the key.
        QVERIFY(!data->hasHtml());
        QCOMPARE(doc->text(), QString("on three"));
        // The caret stays where the cut was made, so the paste below needs no new selection to
        // restore the text.
        QCOMPARE(doc->Text1->textCursor().position(), 2);
        QTest::keyClick(doc->Text1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc->text(), QString("one\r\ntwo three"));

        // Copy leaves the document as it is; Paste replaces a selection.
        select(doc->Text1, 8, 5);
        WorkbenchFixture::item(doc, "mnuCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("three"));
        // Selects "one", which the paste replaces with the "three" just copied.
        select(doc->Text1, 0, 3);
        WorkbenchFixture::item(doc, "mnuPaste")->trigger();
        QCOMPARE(doc->text(), QString("three\r\ntwo three"));
    }

    void ctrlAIsSaveAsNotSelectAll()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("abc");
        doc->Text1->setFocus();
        // Starts with a bare caret, so a selection at the end could come only from the key.
        select(doc->Text1, 1, 0);
        // The answer must be queued before the key is sent, because the dialog is asked for while
        // the key is handled.
        f.sandbox.fileDialog.queueCancel();
        QTest::keyClick(doc->Text1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 1);
        QCOMPARE(f.sandbox.fileDialog.shown[0].mode, platform::CommonDialog::Mode::Save);
        QVERIFY(!doc->Text1->textCursor().hasSelection());
    }
};

QTEST_MAIN(EditMenuTest)
#include "EditMenuTest.moc"
