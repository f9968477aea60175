// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Document.h"
#include "markbench/shell/HtmlColours.h"
#include "markbench/shell/HtmlTokens.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace markbench;

namespace {

// The colour each character of a line is drawn in, "" where it keeps the text colour.
QList<QColor> colourAt(const QTextBlock &block)
{
    // A block's length counts its closing separator, which has no colour of its own, so the list
    // is one shorter. Entries start as invalid colours, which stand for the plain text colour.
    QList<QColor> colours(block.length() - 1);
    const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        // The second bound keeps a range that reaches past the line's last character from writing
        // outside the list.
        for (int i = range.start; i < range.start + range.length && i < colours.size(); ++i)
            colours[i] = range.format.foreground().color();
    }
    return colours;
}

// Gives the colour of the first character of the word's first occurrence in the line. A word that
// is not there gives an invalid colour, the same value as uncoloured text, so callers must pass
// words the line really holds.
QColor colourOf(const QPlainTextEdit &box, int line, const QString &word)
{
    const QTextBlock block = box.document()->findBlockByNumber(line);
    const int at = block.text().indexOf(word);
    return at < 0 ? QColor() : colourAt(block).value(at);
}

// The colours of every character of the line as a colouring of the whole text
// from its first line gives them.
QList<QColor> fullColouring(const QPlainTextEdit &box, int line)
{
    // The colours are indexed by the number of the part, as in the tests below.
    const auto colours = htmlColours(box.palette());
    // A text begins outside any tag or comment. Each earlier line is then scanned for its end
    // state alone, and that state is the next line's start. This is slow for late lines but relies
    // on nothing the box has stored.
    HtmlScanState state = HtmlScanState::Text;
    QTextBlock block = box.document()->firstBlock();
    for (int i = 0; i < line; ++i, block = block.next())
        state = scanHtmlLine(block.text(), state, nullptr);
    QList<HtmlSpan> spans;
    scanHtmlLine(block.text(), state, &spans);
    // Has the same length and the same invalid default as colourAt(), so the two lists can be
    // compared whole, plain characters included.
    QList<QColor> expected(block.length() - 1);
    for (const HtmlSpan &span : std::as_const(spans)) {
        for (int i = span.start; i < span.start + span.length; ++i)
            expected[i] = colours[int(span.part)];
    }
    return expected;
}

// The lines on screen, as their numbers.
QList<int> linesOnScreen(const QPlainTextEdit &box)
{
    const QWidget &viewport = *box.viewport();
    // The numbers come from the blocks under the viewport's top left and bottom right corners, so
    // a wrapped line counts once. If the text ends above the bottom edge, the nearest position is
    // still its last line.
    const int first = box.cursorForPosition(QPoint(0, 0)).blockNumber();
    const int last =
        box.cursorForPosition(QPoint(viewport.width(), viewport.height())).blockNumber();
    QList<int> lines;
    for (int line = first; line <= last; ++line)
        lines.append(line);
    return lines;
}

// Sets the colours outright so that the tests do not depend on the desktop's theme.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    return dark;
}

QPalette lightPalette()
{
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    return light;
}

} // namespace

class HtmlColouringTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test and data row, so a test has to close its main window itself.
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void coloursReadOnLightAndDark_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << lightPalette();
        QTest::newRow("dark") << darkPalette();
        // Middle grey is the hard case. By the usual WCAG formula white on it reaches only about
        // 3.9 to 1 and black about 5.3, so only dark colours can pass 4.5, and they must still
        // differ from black.
        QTest::newRow("grey") << [] {
            QPalette grey;
            grey.setColor(QPalette::Base, QColor(128, 128, 128));
            grey.setColor(QPalette::Text, Qt::black);
            return grey;
        }();
    }
    void coloursReadOnLightAndDark()
    {
        QFETCH(QPalette, palette);
        const auto colours = htmlColours(palette);
        QSet<QRgb> distinct;
        for (const QColor &colour : colours) {
            // 4.5 to 1 is the WCAG minimum for normal text. The ratio is taken against Base, the
            // colour behind the text in the box.
            QVERIFY2(contrastRatio(colour, palette.color(QPalette::Base)) >= 4.5,
                     qPrintable(colour.name()));
            QVERIFY(colour != palette.color(QPalette::Text));
            // A set keeps equal colours once, so two parts that share a colour leave it smaller
            // than HtmlPartCount.
            distinct.insert(colour.rgb());
        }
        QCOMPARE(distinct.size(), HtmlPartCount);
    }

    // Colours are drawn over the text: what the document holds, saves and
    // reports stays exactly as loaded.
    void colouringLeavesTheDocumentAlone()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        // The comment runs over a line break, and the file ends its lines with CR LF, so both the
        // carried state and the exact line ends are put to the test.
        const QByteArray bytes =
            "<HTML>\r\n<!-- a\r\nnote -->\r\n<A HREF=\"x.html\">x&amp;y</A>\r\n";
        const QString path = f.sandbox.writeFile("page.html", bytes);
        frmDoc *doc = f.open(path);
        QPlainTextEdit &box = *doc->Text1;
        QTextCursor cursor = box.textCursor();
        // A selection with its anchor before its position would show it if colouring moved or
        // rebuilt the cursor. Both ends are checked after the painting.
        cursor.setPosition(3);
        cursor.setPosition(20, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        // repaint() paints at once, whereas update() would wait for the event loop. Colours are
        // worked out as lines are shown, so they can be read from here on.
        box.viewport()->repaint();

        const auto colours = htmlColours(box.palette());
        QCOMPARE(colourOf(box, 0, "<HTML"), colours[int(HtmlPart::Tag)]);
        // "note" stands on the line after the one that opens the comment, so its colour proves
        // that the state crossed the line break.
        QCOMPARE(colourOf(box, 2, "note"), colours[int(HtmlPart::Comment)]);
        QCOMPARE(colourOf(box, 3, "HREF"), colours[int(HtmlPart::AttributeName)]);
        QCOMPARE(colourOf(box, 3, "\"x.html\""), colours[int(HtmlPart::AttributeValue)]);
        QCOMPARE(colourOf(box, 3, "&amp;"), colours[int(HtmlPart::Entity)]);
        // The first letter, the y right after the entity, is plain text and must keep the text
        // colour.
        QCOMPARE(colourOf(box, 3, "y</A"), QColor());

        QVERIFY(!doc->documentSlot().changed);
        QVERIFY(!box.document()->isModified());
        // Formats applied through a text cursor would add undo steps and mark the document
        // modified. Formats laid on the line's layout do neither.
        QVERIFY(!box.document()->isUndoAvailable());
        QCOMPARE(box.textCursor().anchor(), 3);
        QCOMPARE(box.textCursor().position(), 20);
        QCOMPARE(doc->text(), QString::fromLatin1(bytes));
        // The answer has to be queued first, because the file dialog is asked for while the menu
        // item is being triggered.
        f.sandbox.fileDialog.queuePath(f.sandbox.path("saved.html"));
        WorkbenchFixture::item(doc, "mnuSaveas")->trigger();
        // Saving adds one line end after the text, so the file is the loaded bytes plus CR LF.
        QCOMPARE(f.sandbox.readFile(f.sandbox.path("saved.html")), bytes + "\r\n");
        main.close();
    }

    // An edit colours again what it changes, on its own line and after it,
    // and undoing it gives the old colours back.
    void editsRecolour()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        box.setPlainText("<P>one</P>\n<B>two</B>\n<I>three</I>");
        box.viewport()->repaint();
        const auto colours = htmlColours(box.palette());
        QCOMPARE(colourOf(box, 2, "<I"), colours[int(HtmlPart::Tag)]);

        QTextCursor cursor(box.document());
        // Position 3 is right after "<P>". With no "-->" in the text yet, the comment opened there
        // swallows the two lines below as well.
        cursor.setPosition(3);
        cursor.insertText("<!--");
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 0, "one"), colours[int(HtmlPart::Comment)]);
        QCOMPARE(colourOf(box, 2, "<I"), colours[int(HtmlPart::Comment)]);
        cursor.movePosition(QTextCursor::End);
        // The closing mark ends the comment on the last line, so the entity typed right after it
        // gets its own colour again.
        cursor.insertText("-->&lt;");
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 2, "&lt;"), colours[int(HtmlPart::Entity)]);

        // New lines at the start of a line inside a comment stay in it.
        cursor.setPosition(box.document()->findBlockByNumber(1).position());
        // Two breaks push the "<B" line from number 1 to number 3. It must arrive there with the
        // comment's state, and return to number 1 with it when the breaks are deleted.
        cursor.insertText("\n\n");
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 3, "<B"), colours[int(HtmlPart::Comment)]);
        cursor.deletePreviousChar();
        cursor.deletePreviousChar();
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 1, "<B"), colours[int(HtmlPart::Comment)]);

        // Setting the whole text cleared the undo history, so undoing everything stops at that
        // text and not at an empty document.
        while (box.document()->isUndoAvailable())
            box.undo();
        box.viewport()->repaint();
        QCOMPARE(box.toPlainText(), QString("<P>one</P>\n<B>two</B>\n<I>three</I>"));
        QCOMPARE(colourOf(box, 0, "one"), QColor());
        QCOMPARE(colourOf(box, 2, "<I"), colours[int(HtmlPart::Tag)]);
        doc->document().markChanged(false);
        main.close();
    }

    // Only the lines on screen are coloured; a line scrolled to is coloured
    // as the whole text before it says.
    void linesAreColouredWhenShown()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        QStringList lines(20000, "<P CLASS=\"x\">text</P>");
        lines.first() = "<!-- opened";
        lines[15000] = "closed --> <B>";
        box.setPlainText(lines.join(u'\n'));
        box.viewport()->repaint();
        const auto colours = htmlColours(box.palette());
        QCOMPARE(colourOf(box, 1, "<P"), colours[int(HtmlPart::Comment)]);
        // This line has not been on screen yet, so it must carry no formats. That is how the test
        // tells lazy colouring from colouring the whole text.
        QVERIFY(box.document()->findBlockByNumber(19990).layout()->formats().isEmpty());

        // Jumps over thousands of lines that were never painted. The end's colour is right only if
        // the state was still carried through them, past the comment's close.
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 19990, "CLASS"), colours[int(HtmlPart::AttributeName)]);
        // The scroll bar counts lines, so this puts the comment's last full line, 14999, and its
        // closing line, 15000, on screen together.
        box.verticalScrollBar()->setValue(14990);
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 14999, "CLASS"), colours[int(HtmlPart::Comment)]);
        QCOMPARE(colourOf(box, 15000, "<B"), colours[int(HtmlPart::Tag)]);
        doc->document().markChanged(false);
        main.close();
    }

    // Every line's state is kept through edits: an edit far above the end,
    // one that adds or removes lines, or one that opens or closes a comment
    // over thousands of lines, shows the end as the text before it says.
    void editsAboveKeepTheEndsState()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        box.setPlainText(QStringList(20000, "<P CLASS=\"x\">text</P>").join(u'\n'));
        const auto colours = htmlColours(box.palette());
        // Scrolls to the current maximum each time, because edits change the number of lines. The
        // line looked at is counted from the end, so it stays the same piece of text however many
        // lines come or go above it.
        const auto showEnd = [&] {
            box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
            box.viewport()->repaint();
            return colourOf(box, box.document()->blockCount() - 5, "CLASS");
        };
        // Shows the end once before any edit, so the later edits meet states already worked out
        // down to the last lines.
        QCOMPARE(showEnd(), colours[int(HtmlPart::AttributeName)]);

        QTextCursor cursor(box.document()->findBlockByNumber(10));
        cursor.insertText("<!-- opened");
        QCOMPARE(showEnd(), colours[int(HtmlPart::Comment)]);
        // The breaks go in after "opened", inside the comment. No state changes, but every kept
        // state has to move down three lines with its line.
        cursor.insertText("\n\n\n");
        QCOMPARE(showEnd(), colours[int(HtmlPart::Comment)]);
        cursor.setPosition(box.document()->findBlockByNumber(3000).position());
        cursor.insertText("-->");
        QCOMPARE(showEnd(), colours[int(HtmlPart::AttributeName)]);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.setPosition(box.document()->findBlockByNumber(5000).position(),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(showEnd(), colours[int(HtmlPart::Comment)]);
        // The inserted tag is still inside the open comment and counts as comment text. The "-->"
        // after it is what gives the end its own colours back.
        cursor.insertText("<B CLASS='y'> -->");
        QCOMPARE(showEnd(), colours[int(HtmlPart::AttributeName)]);
        doc->document().markChanged(false);
        main.close();
    }

    // However the caret gets somewhere, and whatever an edit above or on
    // screen did to the lines after it, the lines on screen show the colours
    // a colouring of the whole text from its top gives them.
    void screenShowsTheWholeTextsColours_data()
    {
        // Each row is a list of step names separated by single blanks, carried out in order by the
        // loop in the test.
        QTest::addColumn<QString>("steps");
        QTest::newRow("jump to the end") << "end";
        QTest::newRow("page down") << "page page page";
        QTest::newRow("comment opened on screen") << "end open";
        QTest::newRow("comment opened far above") << "open end";
        QTest::newRow("comment opened, then closed below it") << "open page close end";
        QTest::newRow("lines removed above") << "cut end";
        QTest::newRow("bigger font") << "end font";
    }
    void screenShowsTheWholeTextsColours()
    {
        QFETCH(QString, steps);
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        // Tags, values and comments that run over lines, so that every line's
        // colours depend on the lines before it.
        const QStringList page = {
            "<P CLASS=\"x\">text &amp; more</P>",
            "<!-- a comment",
            "that runs on --> <B>b</B>",
            "<A HREF=\"a",
            "b.html\">link</A>",
            "<IMG SRC='x'",
            "  ALT=y> &lt;",
        };
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines += page;
        box.setPlainText(lines.join(u'\n'));
        box.viewport()->repaint();
        for (const QString &step : steps.split(u' ')) {
            // Edits go through a cursor made for the step, separate from the caret that the key
            // steps move.
            QTextCursor cursor(box.document());
            if (step == "end") {
                // A real key press takes the path a user takes, where moving the caret is what
                // scrolls the view.
                QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
            } else if (step == "page") {
                QTest::keyClick(&box, Qt::Key_PageDown);
            } else if (step == "open" || step == "close") {
                cursor.setPosition(box.cursorForPosition(QPoint(0, 20)).block().position());
                cursor.insertText(step == "open" ? "<!--" : "-->");
            } else if (step == "cut") {
                cursor.setPosition(box.document()->findBlockByNumber(3).position());
                cursor.setPosition(box.document()->findBlockByNumber(5).position(),
                                   QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            } else if (step == "font") {
                QFont font = box.font();
                // Fewer lines fit the screen at twice the size, and the lines are laid out afresh,
                // so the colours have to survive the new layout.
                font.setPointSize(font.pointSize() * 2);
                box.setFont(font);
            }
            // Painting after each step makes the next one start from colours and states already in
            // use, as it would for a user.
            box.viewport()->repaint();
        }
        const QList<int> shown = linesOnScreen(box);
        // Guards against an empty comparison: with too few lines found on screen the loop below
        // would prove little.
        QVERIFY(shown.size() > 5);
        for (const int line : shown) {
            const QTextBlock block = box.document()->findBlockByNumber(line);
            QCOMPARE(colourAt(block), fullColouring(box, line));
        }
        doc->document().markChanged(false);
        main.close();
    }

    // Lines keep what painting them needs only while they are near the
    // screen: scrolling through a long text holds a few screens' worth.
    void scrollingThroughHoldsAFewScreens()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        box.setPlainText(QStringList(5000, "<P CLASS=\"x\">text</P>").join(u'\n'));
        box.viewport()->repaint();
        const int screen = linesOnScreen(box).size();
        QScrollBar &bar = *box.verticalScrollBar();
        // Moves one page at a time so that practically the whole text gets painted on the way,
        // unlike a single jump to the end.
        for (int at = 0; at <= bar.maximum(); at += bar.pageStep()) {
            bar.setValue(at);
            box.viewport()->repaint();
        }
        int keeping = 0;
        // A layout with its cache enabled holds on to what painting needs, so counting those
        // layouts shows how many lines still keep it.
        for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next())
            keeping += block.layout()->cacheEnabled() ? 1 : 0;
        // The lines on screen must be kept, hence the lower bound. With 30 lines on screen the
        // upper bound allows 180 of the 5000, so keeping every line passed would fail.
        QVERIFY2(keeping >= screen && keeping <= 6 * screen, qPrintable(QString::number(keeping)));
        doc->document().markChanged(false);
        main.close();
    }

    // A page written as one long line is coloured where it is shown and typed in.
    void aLongLineIsColouredWhereShown()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        // Twelve characters repeated 6000 times make one block of 72000 characters, far more than
        // the screen shows.
        box.setPlainText(QString("<B>bold</B> ").repeated(6000));
        box.viewport()->repaint();
        const QColor tag = htmlColours(box.palette())[int(HtmlPart::Tag)];
        const QTextBlock line = box.document()->firstBlock();
        QCOMPARE(colourAt(line).first(), tag);
        // The block's length is 72001 with its separator, so this is 71988, the start of the last
        // twelve-character piece.
        const int nearEnd = line.length() - 13;
        QCOMPARE(line.text().mid(nearEnd, 3), QString("<B>"));
        // The far end has not been shown yet, so its tag must still be uncoloured although it
        // belongs to the same block as the coloured start.
        QCOMPARE(colourAt(line).at(nearEnd), QColor());

        box.moveCursor(QTextCursor::End);
        box.viewport()->repaint();
        QCOMPARE(colourAt(line).at(nearEnd), tag);
        box.textCursor().insertText("<I>");
        box.viewport()->repaint();
        // The three new characters make the length 72004, so this is 72000, the "<" just typed.
        // The block handle stays good because the edit stays within the block.
        QCOMPARE(colourAt(line).at(line.length() - 4), tag);
        doc->document().markChanged(false);
        main.close();
    }

    void aNewPaletteRecolours()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        f.mainItem("mnuNew")->trigger();
        frmDoc *doc = f.doc(0);
        QPlainTextEdit &box = *doc->Text1;
        box.setPlainText("<P>x</P>");
        // Sets a known palette first, so the change to the dark one is a real change under any
        // desktop theme.
        box.setPalette(lightPalette());
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 0, "<P"), htmlColours(lightPalette())[int(HtmlPart::Tag)]);
        // The text is not touched between the two checks, so the new colour must come from the
        // palette change alone.
        box.setPalette(darkPalette());
        box.viewport()->repaint();
        QCOMPARE(colourOf(box, 0, "<P"), htmlColours(darkPalette())[int(HtmlPart::Tag)]);
        doc->document().markChanged(false);
        main.close();
    }
};

QTEST_MAIN(HtmlColouringTest)
#include "HtmlColouringTest.moc"
