// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Document.h"

#include "tests/support/TextSamples.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace markbench;
using inkhold::test::unbrokenRun;

namespace {

// Where each line of the block after the first starts, as text positions.
QList<int> lineStarts(const QTextBlock &block)
{
    QList<int> starts;
    const QTextLayout *layout = block.layout();
    for (int i = 1; i < layout->lineCount(); ++i)
        starts << layout->lineAt(i).textStart();
    return starts;
}

} // namespace

// The document text box breaks lines at blanks where a line has them and
// anywhere where it has none, in time that grows with the text, not with the
// square of a run.
class WrappingTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void linesBreakAtBlanksWhereTheyHaveThem()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        frmDoc *doc = f.doc(main.NewDocumentWindow());
        doc->resize(300, 300);
        const QString words = QString("word ").repeated(200);
        const QString longWord = unbrokenRun(500);
        doc->setText(words + "\n" + longWord);
        doc->Text1->viewport()->repaint();
        const QTextBlock first = doc->Text1->document()->firstBlock();
        const QList<int> wordStarts = lineStarts(first);
        QVERIFY(wordStarts.size() > 3);
        for (const int start : wordStarts)
            QCOMPARE(words.mid(start - 1, 2), QString(" w"));
        // A run without a blank wider than the box still wraps.
        QVERIFY(lineStarts(first.next()).size() > 3);
        doc->document().markChanged(false);
        main.close();
    }

    // 300 000 letters took seconds when only word boundaries were tried.
    void aLongRunShowsAtOnce_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("set as the document's text") << false;
        QTest::newRow("pasted into a document") << true;
    }
    void aLongRunShowsAtOnce()
    {
        QFETCH(bool, typed);
        WorkbenchFixture f;
        frmMain &main = f.start();
        frmDoc *doc = f.doc(main.NewDocumentWindow());
        doc->setText("<P>a short page</P>\n");
        const QString run = unbrokenRun(300000);
        QElapsedTimer timer;
        timer.start();
        if (typed) {
            doc->Text1->moveCursor(QTextCursor::End);
            doc->Text1->insertPlainText(run);
        } else {
            doc->setText(run);
        }
        doc->Text1->viewport()->repaint();
        const qint64 shown = timer.elapsed();
        QVERIFY2(shown < 3000, qPrintable(QString("%1 ms").arg(shown)));
        QTextBlock block = doc->Text1->document()->lastBlock();
        // A run set as the text is shown in blocks, and the box lays out only
        // those on screen: the last one is laid out as it would be shown.
        doc->Text1->document()->documentLayout()->blockBoundingRect(block);
        QVERIFY(block.layout()->lineCount() > 100);
        // Typing in the middle of the run answers as quickly.
        timer.restart();
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + 150000);
        doc->Text1->setTextCursor(cursor);
        QTest::keyClicks(doc->Text1, "xy");
        doc->Text1->viewport()->repaint();
        const qint64 typedIn = timer.elapsed();
        QVERIFY2(typedIn < 3000, qPrintable(QString("%1 ms").arg(typedIn)));
        doc->document().markChanged(false);
        main.close();
    }
};

QTEST_MAIN(WrappingTest)
#include "WrappingTest.moc"
