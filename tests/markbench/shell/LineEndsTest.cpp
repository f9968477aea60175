// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/ShownText.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace markbench;

using inkhold::test::TestSandbox;

namespace {

// The box's caret at position, then the keys.
void typeAt(frmDoc *doc, int position, const QString &keys)
{
    QTextCursor cursor = doc->Text1->textCursor();
    cursor.setPosition(position);
    doc->Text1->setTextCursor(cursor);
    doc->Text1->setFocus();
    for (const QChar c : keys) {
        if (c == u'\n')
            QTest::keyClick(doc->Text1, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(doc->Text1, Qt::Key_Backspace);
        else
            QTest::keyClick(doc->Text1, c.toLatin1());
    }
}

// A page whose first line is a 10 000-character run without blanks, shown
// with a break inserted every kRunBlocksOf characters of it.
constexpr int kRunBlocksOf = 2500;
const QByteArray &runPage()
{
    static const QByteArray bytes = [] {
        // Numbers one after another, so that a piece of it is found once.
        QByteArray run;
        for (int i = 0; run.size() < 10000; ++i)
            run += QByteArray::number(i) + '.';
        run.truncate(10000);
        return run + "\r\n<P>next</P>\n";
    }();
    return bytes;
}

void placeCaretAt(DocumentTextBox &box, int position)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(position);
    box.setTextCursor(cursor);
}

frmDoc *openRunPage(WorkbenchFixture &f, const QString &path)
{
    frmDoc *doc = f.open(path);
    if (!doc)
        return nullptr;
    const QString text = QString::fromLatin1(runPage());
    doc->Text1->showText(prepareShownText(text, doc->document().lineEnd(), true, kRunBlocksOf));
    doc->document().markChanged(false);
    return doc;
}

} // namespace

// Each line keeps the end it was read with; lines the user makes get the
// document's usual end (LF in a file of LF alone, else CR LF).
class LineEndsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void mixedLineEndsComeBackExactly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("saveAs");
        const QList<QPair<const char *, QByteArray>> pages = {
            {"crlf with lone lf", "<P>a</P>\r\n<P>b</P>\n<P>c</P>\r\n"},
            {"cr cr lf", "<HTML>\r\r\n<BODY>\r\r\n</BODY>\r\r\n</HTML>"},
            {"lf with lone cr", "one\ntwo\rthree\n\rfour\n"},
            {"a lone cr at the very end", "a\r\nb\r"},
            {"windows-1252, mixed", "caf\xE9\r\n\x80\n\r"},
            {"lines of nothing but ends", "\r\n\n\r\r\r\n\n\n"},
            {"marks beside mixed ends", "a\xE2\x80\xA9\r\nb\n\xEF\xB7\x90\r\xEF\xB7\x91"},
        };
        for (const auto &[name, bytes] : pages) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + ", Save As")) << bytes << true;
            QTest::newRow(qPrintable(QString::fromLatin1(name) + ", Save")) << bytes << false;
        }
    }
    void mixedLineEndsComeBackExactly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, saveAs);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        QString saved = path;
        if (saveAs) {
            saved = f.sandbox.path("saved.htm");
            f.sandbox.fileDialog.queuePath(saved);
            WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        } else {
            // Save before the File menu was ever opened: still enabled.
            WorkbenchFixture::item(doc, "mnuSave")->trigger();
        }
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(TestSandbox::readFile(saved), bytes + "\r\n");
        main.close();
    }

    // Positions are the box's: every line end counts one.
    void anEditChangesOnlyItsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("a letter in a lone-lf line")
            << QByteArray("one\r\ntwo\nthree\r\r\nfour\r") << 7 << "X"
            << QByteArray("one\r\ntwoX\nthree\r\r\nfour\r\r\n");
        QTest::newRow("Enter at a line's end: the new line gets the usual end")
            << QByteArray("one\ntwo\r\n") << 3 << "\n"
            << QByteArray("one\r\n\ntwo\r\n\r\n");
        QTest::newRow("Enter inside a line: its second part keeps the end")
            << QByteArray("one\ntwo\r\n") << 6 << "\n"
            << QByteArray("one\ntw\r\no\r\n\r\n");
        QTest::newRow("Enter in an empty line") << QByteArray("a\n\nb\r\n") << 2 << "\nx\n"
                                                << QByteArray("a\n\r\nx\r\n\nb\r\n\r\n");
        QTest::newRow("Enter in a file of lf alone") << QByteArray("a\nb\n") << 1 << "\n"
                                                     << QByteArray("a\n\nb\n\r\n");
        QTest::newRow("joined lines keep the second one's end")
            << QByteArray("a\nb\rc\r\n") << 2 << "\b" << QByteArray("ab\rc\r\n\r\n");
    }
    void anEditChangesOnlyItsLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, position);
        QFETCH(QString, keys);
        QFETCH(QByteArray, saved);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        typeAt(doc, position, keys);
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), saved);

        // Undo takes the edit back, line ends and all; redo makes it again.
        while (doc->Text1->document()->isUndoAvailable())
            doc->Text1->undo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), bytes + "\r\n");
        while (doc->Text1->document()->isRedoAvailable())
            doc->Text1->redo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), saved);
        main.close();
    }

    // Pasted lines get the usual end; cut and pasted back elsewhere, a line's
    // own end is pasted as the usual one, as typed text is.
    void pastedLinesGetTheUsualEnd()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", "one\ntwo\r\nthree\r");
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        QGuiApplication::clipboard()->setText("x\ny\rz\r\n");
        QTextCursor cursor = doc->Text1->textCursor();
        cursor.setPosition(3);
        doc->Text1->setTextCursor(cursor);
        WorkbenchFixture::item(doc, "mnuPaste")->trigger();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), QByteArray("onex\r\ny\r\nz\r\n\ntwo\r\nthree\r\r\n"));
        // The text the rest of the program reads has one "\n" a line, as before.
        QCOMPARE(doc->Text1->realText().text, QString("onex\ny\nz\n\ntwo\nthree\n"));
        main.close();
    }

    // What a tool puts into a window is all the program's own: CR LF.
    void setTextTakesEveryEndAsTheUsualOne()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        frmDoc *doc = f.doc(main.NewDocumentWindow());
        doc->setText("a\nb\rc\r\n");
        QCOMPARE(doc->text(), QString("a\r\nb\r\nc\r\n"));
        doc->document().markChanged(false);
        main.close();
    }

    // A text too big for one block a line is shown with lines gathered into
    // blocks; it still reads, finds, edits and saves as its lines.
    void aBigTextKeepsItsLines()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        frmDoc *doc = f.doc(main.NewDocumentWindow());
        QString text = QString(QChar(0x2029)) + "own" + QChar(QChar::LineSeparator) + "\r\n";
        int lines = 1;
        while (text.size() <= 1200000)
            text += QStringLiteral("line %1 <P>text</P>\r\n").arg(lines++);
        doc->setText(text);
        DocumentTextBox &box = *doc->Text1;
        QVERIFY(box.blockCount() < lines / 10);
        QString lf = text;
        lf.replace("\r\n", "\n");
        QCOMPARE(box.realText().text, lf);
        QCOMPARE(doc->text(), text);

        // Find: the hit is selected where the box shows it.
        f.main->findState().findText = "</P>\nline 20000 ";
        f.main->findState().freshSearch = true;
        WorkbenchFixture::item(doc, "mnuFindNext")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(box.selectedRealText(), QString("</P>\nline 20000 "));
        const int at = box.textCursor().selectionStart() + 5;

        // Shift+Enter types a U+2028, Enter a break that Backspace takes back.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(at);
        box.setTextCursor(cursor);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QString edited = text;
        edited.insert(text.indexOf("</P>\r\nline 20000 ") + 6, QChar(QChar::LineSeparator));
        QCOMPARE(doc->text(), edited);
        QCOMPARE(box.realText().text.count(QChar(QChar::LineSeparator)), 2);
        doc->document().markChanged(false);
        main.close();
    }

    // A long line is shown as several blocks, each break in place of a
    // blank; the line still reads, finds, edits and saves as it is.
    void aLongLineKeepsItsBlanks()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        QByteArray bytes = "<HTML>\n";
        for (int i = 0; bytes.size() < 60000; ++i)
            bytes += "<A HREF=\"#" + QByteArray::number(i) + (i % 2 ? "\" class=x>" : "\">\t");
        bytes += "\r\n</HTML>";
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        DocumentTextBox &box = *doc->Text1;
        QVERIFY(box.blockCount() > 20);
        const QString text = QString::fromLatin1(bytes);
        QCOMPARE(box.realText().text, QString(text).replace("\r\n", "\n"));
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), bytes + "\r\n");

        // Find a text across the second block's start; positions are the text's.
        const int blank = box.document()->findBlockByNumber(2).position() - 1;
        const QString across = text.mid(blank - 12, 24);
        QVERIFY(across[12] == u' ' || across[12] == u'\t');
        QCOMPARE(text.indexOf(across), blank - 12);
        f.main->findState().findText = across;
        f.main->findState().freshSearch = true;
        WorkbenchFixture::item(doc, "mnuFindNext")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(box.textCursor().selectionStart(), blank - 12);
        QCOMPARE(box.selectedRealText(), across);
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), across);

        // Typing beside the break, and Backspace taking the blank away.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(blank + 1);
        box.setTextCursor(cursor);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, "ab");
        QString edited = text;
        edited.replace(blank, 1, "ab");
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), edited.toLatin1() + "\r\n");
        while (box.document()->isUndoAvailable())
            box.undo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), bytes + "\r\n");
        main.close();
    }

    // A run without blanks is shown as several blocks, each break inserted
    // between two of its characters: a box position that holds nothing of
    // the text. Find, the selection's offsets, copy and the accessible text
    // see the run as it is.
    void aLongRunReadsAcrossItsBreaks()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", runPage());
        frmDoc *doc = openRunPage(f, path);
        QVERIFY(doc);
        DocumentTextBox &box = *doc->Text1;
        const QString text = QString::fromLatin1(runPage());
        QCOMPARE(box.blockCount(), 10000 / kRunBlocksOf + 2);
        QCOMPARE(box.document()->characterAt(kRunBlocksOf), QChar(QChar::ParagraphSeparator));
        QCOMPARE(box.realText().text, QString(text).replace("\r\n", "\n"));
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), runPage() + "\r\n");

        // Find across the second break: offsets are the text's, the
        // selection the box's, one position longer.
        const QString across = text.mid(2 * kRunBlocksOf - 10, 20);
        f.main->findState().findText = across;
        f.main->findState().freshSearch = true;
        WorkbenchFixture::item(doc, "mnuFindNext")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(box.textCursor().selectionStart(), 2 * kRunBlocksOf - 10 + 1);
        QCOMPARE(box.textCursor().selectionEnd(), 2 * kRunBlocksOf + 10 + 2);
        QCOMPARE(box.selectedRealText(), across);
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), across);
        // The next hit of the same text starts after this one: none.
        WorkbenchFixture::item(doc, "mnuFindNext")->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        f.sandbox.dialogs.boxes.clear();

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface *access = accessible->textInterface();
        QCOMPARE(access->characterCount(), int(text.size()) - 1);
        QCOMPARE(access->text(kRunBlocksOf - 3, kRunBlocksOf + 3), text.mid(kRunBlocksOf - 3, 6));
        access->setSelection(0, 3 * kRunBlocksOf - 1, 3 * kRunBlocksOf + 1);
        QCOMPARE(box.selectedRealText(), text.mid(3 * kRunBlocksOf - 1, 2));
        int start = 0;
        int end = 0;
        access->selection(0, &start, &end);
        QCOMPARE(start, 3 * kRunBlocksOf - 1);
        QCOMPARE(end, 3 * kRunBlocksOf + 1);
        // Both sides of a break are the same place in the text.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(kRunBlocksOf + 1);
        box.setTextCursor(cursor);
        QCOMPARE(access->cursorPosition(), kRunBlocksOf);

        // Left and Right move one character of the text across a break.
        box.setFocus();
        const QList<QPair<Qt::Key, int>> moves = {{Qt::Key_Left, kRunBlocksOf - 1},
                                                  {Qt::Key_Right, kRunBlocksOf},
                                                  {Qt::Key_Right, kRunBlocksOf + 1},
                                                  {Qt::Key_Left, kRunBlocksOf},
                                                  {Qt::Key_Left, kRunBlocksOf - 1}};
        for (const auto &[key, offset] : moves) {
            QTest::keyClick(&box, key);
            QCOMPARE(access->cursorPosition(), offset);
        }
        QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box.selectedRealText(), text.mid(kRunBlocksOf - 1, 2));
        main.close();
    }

    // A long run pasted into a line is shown in blocks as a loaded one is,
    // and one undo takes it all back.
    void aPastedRunIsShownInBlocks()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QByteArray bytes = "<P>one</P>\n<P>two</P>\r\n";
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        DocumentTextBox &box = *doc->Text1;
        QString run = QString::fromLatin1(runPage()).left(10000);
        run = run + "\r\n" + run + run + QString::fromUcs4(U"\U0001F600") + run;
        QGuiApplication::clipboard()->setText(run);
        placeCaretAt(box, 5);
        WorkbenchFixture::item(doc, "mnuPaste")->trigger();
        QVERIFY(box.blockCount() >= 6);
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= kLongRunBlocksOf + 2);
        QString text = QString::fromLatin1(bytes);
        text.insert(5, run);
        QCOMPARE(box.realText().text, QString(text).replace("\r\n", "\n"));
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        // The pasted line end is the usual one; the line's own end stays.
        QCOMPARE(TestSandbox::readFile(path), text.toUtf8() + "\r\n");
        box.undo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), bytes + "\r\n");
        main.close();
    }

    // Edits beside and across a break come back exactly as typed; undo and
    // redo take them back and make them again. Positions are the text's; the
    // caret is put on one side of the first break at kRunBlocksOf.
    void anEditBesideARunBreakIsExact_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("afterBreak");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("removedFrom");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        const int at = kRunBlocksOf;
        QTest::newRow("typed before the break") << at << false << 0 << "xy" << at << 0 << "xy";
        QTest::newRow("typed after the break") << at << true << 0 << "xy" << at << 0 << "xy";
        QTest::newRow("Backspace after the break") << at << true << 0 << "\b" << at - 1 << 1 << "";
        QTest::newRow("Delete before the break") << at << false << 0 << "\x7f" << at << 1 << "";
        QTest::newRow("Backspace before the break")
            << at << false << 0 << "\b" << at - 1 << 1 << "";
        QTest::newRow("Delete after the break") << at << true << 0 << "\x7f" << at << 1 << "";
        QTest::newRow("Enter at the break: a line of the text") << at << true << 0 << "\n"
                                                                << at << 0 << "\r\n";
        QTest::newRow("typed over a selection across the break")
            << at - 2 << false << 4 << "z" << at - 2 << 4 << "z";
        QTest::newRow("Backspace over a selection across the break")
            << at - 2 << false << 4 << "\b" << at - 2 << 4 << "";
        QTest::newRow("cut across the break and pasted at the start")
            << at - 2 << false << 4 << "c" << at - 2 << 4 << "";
    }
    void anEditBesideARunBreakIsExact()
    {
        QFETCH(int, offset);
        QFETCH(bool, afterBreak);
        QFETCH(int, selected);
        QFETCH(QString, keys);
        QFETCH(int, removedFrom);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", runPage());
        frmDoc *doc = openRunPage(f, path);
        QVERIFY(doc);
        DocumentTextBox &box = *doc->Text1;
        const DocumentText offsets = box.offsets();
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(offsets.boxPosition(offset) + (afterBreak ? 1 : 0));
        if (selected)
            cursor.setPosition(offsets.boxPosition(offset + selected), QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        box.setFocus();
        QString text = QString::fromLatin1(runPage());
        const QString cut = text.mid(removedFrom, removed);
        if (keys == "c") {
            WorkbenchFixture::item(doc, "mnuCut")->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), cut);
            box.moveCursor(QTextCursor::Start);
            WorkbenchFixture::item(doc, "mnuPaste")->trigger();
            text.remove(removedFrom, removed).prepend(cut);
        } else {
            for (const QChar c : keys) {
                if (c == u'\n')
                    QTest::keyClick(&box, Qt::Key_Return);
                else if (c == u'\b')
                    QTest::keyClick(&box, Qt::Key_Backspace);
                else if (c == u'\x7f')
                    QTest::keyClick(&box, Qt::Key_Delete);
                else
                    QTest::keyClick(&box, c.toLatin1());
            }
            text.replace(removedFrom, removed, inserted);
        }
        const QByteArray saved = text.toLatin1() + "\r\n";
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), saved);
        QCOMPARE(box.realText().text, QString(text).replace("\r\n", "\n"));

        while (box.document()->isUndoAvailable())
            box.undo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), runPage() + "\r\n");
        while (box.document()->isRedoAvailable())
            box.redo();
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), saved);
        main.close();
    }
};

QTEST_MAIN(LineEndsTest)
#include "LineEndsTest.moc"
