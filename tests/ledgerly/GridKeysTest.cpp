// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;
using platform::MsgAnswer;

// Sends keys to the grid of a real export window and then reads the table file back, so what
// counts is what reached the disk and not what the grid shows. One test selects records, queues an
// answer and presses Delete; the other opens a cell editor, types and ends it with Enter or Esc.
// Each writes its table before building the window, which opens it on construction. Answers must
// be queued before the key press, because the question is asked while the key is handled.
class GridKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    // The selection starts at the second record, so the first entry of each expected list is
    // false. One row gives {false, true, false} and two give {false, true, true}.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<bool>>("deleted");
        QTest::newRow("one, Yes") << 1 << true << MsgAnswer::Yes << "Delete 1 record?"
                                  << QList<bool>{false, true, false};
        QTest::newRow("two, Yes") << 2 << true << MsgAnswer::Yes << "Delete 2 records?"
                                  << QList<bool>{false, true, true};
        QTest::newRow("two, No") << 2 << true << MsgAnswer::No << "Delete 2 records?"
                                 << QList<bool>{false, false, false};
        // The Yes in this row is not used, because answered is false and nothing is queued; the
        // unanswered question must count as No.
        QTest::newRow("no answer is No") << 1 << false << MsgAnswer::Yes << "Delete 1 record?"
                                         << QList<bool>{false, false, false};
    }
    void deleteAsksFirst()
    {
        QFETCH(int, rows);
        QFETCH(bool, answered);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QList<bool>, deleted);
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        DataGrid &grid = *w.DBGrid1;
        TableModel &m = *grid.tableModel();
        // Selects from row 1 to row "rows" across every column, which makes whole records: with
        // rows = 2 that is rows 1 and 2.
        grid.selectionModel()->select(
            QItemSelection(m.index(1, 0), m.index(rows, m.columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
        if (answered)
            sandbox.dialogs.queueAnswer(answer);
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text, question);
        QCOMPARE(sandbox.dialogs.boxes[0].title, QString("Tallyport"));
        QCOMPARE(sandbox.dialogs.boxes[0].buttons, platform::MsgButtons::YesNo);
        QCOMPARE(readDbf(path).deleted, deleted);
    }

    void enterWritesAnEditAtOnceAndEscCancelsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "Oak desk";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "Desk";
    }
    void enterWritesAnEditAtOnceAndEscCancelsIt()
    {
        QFETCH(int, key);
        QFETCH(QString, stored);
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        w.show();
        // The editor is found below through the keyboard focus, which a window can only hold once
        // it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DataGrid &grid = *w.DBGrid1;
        grid.setFocus();
        grid.setCurrentIndex(grid.tableModel()->index(1, 1));
        QTest::keyClick(&grid, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Oak desk");
        QCOMPARE(editor->text(), QString("Oak desk"));
        QTest::keyClick(editor, Qt::Key(key));
        QApplication::processEvents();
        // Row 1, column 1 is the cell that was edited. It is read while the window is still open
        // and the current record has not moved, so neither can be what caused the write.
        QCOMPARE(readDbf(path).values[1][1], stored);
        QVERIFY(sandbox.dialogs.boxes.isEmpty());
        w.close();
    }
};

QTEST_MAIN(GridKeysTest)
#include "GridKeysTest.moc"
