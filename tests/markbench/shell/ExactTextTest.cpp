// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/ShownText.h"
#include "markbench/shell/TextMarks.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

using namespace markbench;

using inkhold::test::TestSandbox;

namespace {

QString fromUcs4(std::initializer_list<char32_t> points)
{
    QString text;
    for (const char32_t c : points)
        text += QString::fromUcs4(&c, 1);
    return text;
}

void placeCaret(frmDoc *doc, int position)
{
    QTextCursor cursor = doc->Text1->textCursor();
    cursor.setPosition(position);
    doc->Text1->setTextCursor(cursor);
}

// The selection after Find Next for the text, from the caret's place.
QPair<int, int> findNext(WorkbenchFixture &f, frmDoc *doc, const QString &text)
{
    FindState &state = f.main->findState();
    if (state.findText != text) {
        state.findText = text;
        state.freshSearch = true;
    }
    WorkbenchFixture::item(doc, "mnuFindNext")->trigger();
    const QTextCursor cursor = doc->Text1->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

} // namespace

// Characters the text box keeps as its own marks still load and save as they
// were.
class ExactTextTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void marksHideAndComeBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no marks") << QString("plain <P>text</P>\n");
        QTest::newRow("paragraph mark") << fromUcs4({'a', 0x2029, 'b'});
        QTest::newRow("frame marks") << fromUcs4({0xFDD0, 'x', 0xFDD1});
        QTest::newRow("marks beside the first stand-ins")
            << fromUcs4({0xF0000, 0x2029, 0xF0001, 0xFDD0, 0xF0002, 0xFDD1, 0xF0004});
        QTest::newRow("non-characters of plane 15 are skipped")
            << fromUcs4({0xF0000, 0xF0001, 0xF0002, 0xFFFFE, 0x2029});
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + fromUcs4({0x2029});
    }
    void marksHideAndComeBack()
    {
        QFETCH(QString, text);
        const ShownText shown = prepareShownText(text, platform::LineEnd::CrLf, false);
        const TextMarkStandIns &standIns = shown.standIns;
        for (const char32_t c : {standIns.paragraph, standIns.frameStart, standIns.frameEnd}) {
            QVERIFY(c >= 0xF0000);
            QVERIFY((c & 0xFFFE) != 0xFFFE);
            QVERIFY(!text.contains(QString::fromUcs4(&c, 1)));
        }
        for (const char16_t mark : {u'\x2029', u'\xFDD0', u'\xFDD1'})
            QVERIFY(!shown.text.contains(QChar(mark)));
        DocumentTextBox box;
        box.showText(shown);
        QCOMPARE(box.realText().text, text);
    }

    // A break inserted into a run without blanks goes between whole
    // characters, and the text reads back exactly beside marks.
    void aRunBreaksBetweenWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        const auto times = [](const QString &piece, int count) {
            QString text;
            for (int i = 0; i < count; ++i)
                text += piece;
            return text;
        };
        QTest::newRow("surrogate pairs") << "a" + times(fromUcs4({0x1F600}), 200);
        QTest::newRow("combining marks") << times(fromUcs4({'e', 0x301, 0x302}), 150);
        QTest::newRow("marks in the run") << times(fromUcs4({'x', 0x2029, 0xFDD0, 'y'}), 100);
        QTest::newRow("two lines") << times("ab", 120) + "\r\n" + times("cd", 120);
    }
    void aRunBreaksBetweenWholeCharacters()
    {
        QFETCH(QString, text);
        const ShownText shown = prepareShownText(text, platform::LineEnd::CrLf, false, 100);
        QVERIFY(shown.insertedBreaks.size() >= 2);
        for (const int at : shown.insertedBreaks) {
            QCOMPARE(shown.text[at], u'\n');
            const QChar next = shown.text[at + 1];
            QVERIFY(!next.isLowSurrogate() && !next.isMark());
        }
        DocumentTextBox box;
        box.showText(shown);
        const DocumentText real = box.realText();
        QCOMPARE(real.text, QString(text).replace("\r\n", "\n"));
        // Both sides of a break are one offset, the one of the character after it.
        for (const int at : shown.insertedBreaks) {
            const int offset = real.textOffset(at);
            QCOMPARE(real.textOffset(at + 1), offset);
            QCOMPARE(real.boxPosition(offset), at);
            QCOMPARE(box.realText(at, at + 1).text, QString());
        }
    }

    // Open and Save As, unedited: the exact bytes plus the one CR LF.
    void loadAndSaveKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                           "b\r\nc");
        QTest::newRow("frame marks") << QByteArray("\xEF\xB7\x90x\xEF\xB7\x91\n");
        QTest::newRow("a mark at the end") << QByteArray("<P>\xE2\x80\xA9");
        QTest::newRow("marks and a first stand-in")
            << QByteArray("\xF3\xB0\x80\x80\xE2\x80\xA9\xEF\xB7\x90\xF3\xB0\x80\x81");
    }
    void loadAndSaveKeepEveryByte()
    {
        QFETCH(QByteArray, bytes);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", bytes);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        const QString saved = f.sandbox.path("saved.htm");
        f.sandbox.fileDialog.queuePath(saved);
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(TestSandbox::readFile(saved), bytes + "\r\n");
        main.close();
    }

    // The page holds U+2029, so the box shows it as the first stand-in,
    // U+F0000; the user then types and pastes that and the other stand-ins.
    void typedAndPastedStandInsStayThemselves()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", "a\xE2\x80\xA9"
                                                             "b\r\n");
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        const QString paragraph = fromUcs4({0x2029});
        const QString standIn0 = fromUcs4({0xF0000});
        const QString standIn1 = fromUcs4({0xF0001});
        const QString standIn2 = fromUcs4({0xF0002});

        // Typed right after the stand-in it equals, as one key's text.
        placeCaret(doc, 3);
        doc->Text1->setFocus();
        QTest::sendKeyEvent(QTest::Click, doc->Text1, Qt::Key_unknown, standIn0, Qt::NoModifier);
        // Pasted by the Edit menu, with a real U+2029 in it, at the start.
        QGuiApplication::clipboard()->setText(standIn2 + paragraph);
        placeCaret(doc, 0);
        WorkbenchFixture::item(doc, "mnuPaste")->trigger();
        // Pasted by the box itself (its context menu), at the line's end.
        QGuiApplication::clipboard()->setText(standIn1);
        placeCaret(doc, 10);
        doc->Text1->paste();

        const QString real = standIn2 + paragraph + "a" + paragraph + standIn0 + "b" + standIn1;
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QCOMPARE(TestSandbox::readFile(path), (real + "\r\n\r\n").toUtf8());

        // Copied by the Edit menu and by the box's own copy.
        doc->Text1->selectAll();
        WorkbenchFixture::item(doc, "mnuCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), real + "\n");
        QGuiApplication::clipboard()->clear();
        doc->Text1->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), real + "\n");

        // Cut and pasted back: the same text.
        WorkbenchFixture::item(doc, "mnuCut")->trigger();
        QCOMPARE(doc->text(), QString());
        WorkbenchFixture::item(doc, "mnuPaste")->trigger();
        QCOMPARE(doc->text(), real + "\r\n");

        // Found: box positions, where each stand-in takes two.
        placeCaret(doc, 0);
        QCOMPARE(findNext(f, doc, paragraph), qMakePair(2, 4));
        QCOMPARE(findNext(f, doc, paragraph), qMakePair(5, 7));
        placeCaret(doc, 0);
        QCOMPARE(findNext(f, doc, standIn0), qMakePair(7, 9));
        placeCaret(doc, 0);
        QCOMPARE(findNext(f, doc, "a" + paragraph + standIn0), qMakePair(4, 9));
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());

        // Read by a screen reader, with offsets into the real text.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(doc->Text1);
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface *text = accessible->textInterface();
        QCOMPARE(accessible->text(QAccessible::Value), real + "\n");
        QCOMPARE(text->characterCount(), int(real.size()) + 1);
        QCOMPARE(text->text(2, 5), paragraph + "a" + paragraph);
        placeCaret(doc, 7);
        QCOMPARE(text->cursorPosition(), 5);
        text->setSelection(0, 4, 7);
        QCOMPARE(doc->Text1->textCursor().selectionStart(), 5);
        QCOMPARE(doc->Text1->textCursor().selectionEnd(), 9);

        // Undone to the file's text, redone to the user's.
        while (doc->Text1->document()->isUndoAvailable())
            doc->Text1->undo();
        QCOMPARE(doc->text(), "a" + paragraph + "b\r\n");
        while (doc->Text1->document()->isRedoAvailable())
            doc->Text1->redo();
        QCOMPARE(doc->text(), real + "\r\n");
        main.close();
    }
};

QTEST_MAIN(ExactTextTest)
#include "ExactTextTest.moc"
