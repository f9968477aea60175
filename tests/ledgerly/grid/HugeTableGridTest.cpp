// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "tests/ledgerly/fixture/HugeTable.h"
#include "tests/support/TestSandbox.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// Checks that a grid over a table of up to 2147483647 records reaches and shows the right ones
// while its model holds just the rows on screen. HugeGrid sets up the chain each test needs: a
// table file, a data control opened on it and a shown grid bound to that control. Rows have two
// numbers here: a model row counts from the top of the screen, while gridRow, topRow and
// currentRow speak of rows of the table. Each test waits for the window to be exposed before it
// compares rows.
constexpr qint64 kLargest = 2147483647;

// A shown grid over a sparse table of the given record count whose first,
// middle and last records say so.
struct HugeGrid
{
    HugeGrid(const TestSandbox &sandbox, qint64 records)
        : grid({{"ITEM#", "PRODUCTID", Qt::AlignLeft, NumberFormat::None, 945}}), records(records)
    {
        const QString path = sandbox.path("Ledgerly.dbf");
        const HugeTable table = writeHugeTable(path, records);
        // Row 1073741823 for the largest table and row 50 for one of 100 records.
        writeHugeRecord(path, table, records / 2, "MIDDLE");
        writeHugeRecord(path, table, records - 1, "LAST");
        data.DatabaseName = sandbox.dir.path();
        data.RecordSource = "Ledgerly";
        grid.bind(&data);
        opened = data.Refresh();
        grid.resize(400, 300);
        grid.show();
    }
    TableModel &model() { return *grid.tableModel(); }
    // The text of each row on screen, from the top.
    QStringList shown()
    {
        QStringList texts;
        // Model rows are screen rows, so this loop stays short however long the table is.
        for (int r = 0; r < model().rowCount(); ++r)
            texts << model().data(model().index(r, 0), Qt::DisplayRole).toString();
        return texts;
    }
    // Declared before the grid, so the grid is destroyed first, while the control it is bound to
    // still exists.
    DataControl data;
    DataGrid grid;
    qint64 records;
    DataControl::OpenResult opened;
};

} // namespace

class HugeTableGridTest : public QObject
{
    Q_OBJECT
private slots:
    void lastRecordIsReachable_data()
    {
        QTest::addColumn<qint64>("records");
        QTest::addColumn<QString>("how");
        for (const qint64 records : {qint64(150'000'000), kLargest}) {
            for (const char *how : {"last button", "Ctrl+End", "scroll bar"}) {
                QTest::addRow("%lld, %s", static_cast<long long>(records), how)
                    << records << QString(how);
            }
        }
    }
    void lastRecordIsReachable()
    {
        QFETCH(qint64, records);
        QFETCH(QString, how);
        TestSandbox sandbox;
        HugeGrid g(sandbox, records);
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QCOMPARE(g.opened.error, QString());
        // One more than the records, for the new-record row. With kLargest that is 2147483648,
        // which no longer fits a 32-bit int.
        QCOMPARE(g.model().gridRows(), records + 1);
        QCOMPARE(g.shown().value(0), QString("first"));
        // Only the rows on screen are in the model.
        QCOMPARE(g.model().rowCount(), g.grid.fullRows() + 1);
        // A fixed bound too: the comparison with fullRows() alone would also pass if both numbers
        // grew with the table.
        QVERIFY(g.model().rowCount() < 30);

        if (how == "last button") {
            g.data.findChild<QToolButton *>("moveLast")->click();
            QCOMPARE(g.data.currentRow(), records - 1);
            // The current index is a screen row; its row header must carry the mark of the current
            // record.
            QCOMPARE(
                g.model().headerData(g.grid.currentIndex().row(), Qt::Vertical, Qt::DisplayRole),
                QVariant("\u25B6"));
        } else if (how == "Ctrl+End") {
            QTest::keyClick(&g.grid, Qt::Key_End, Qt::ControlModifier);
            // Ctrl+End goes one row further than the button, to the new-record row, so LAST then
            // stands one row above the current one.
            QVERIFY(g.model().isNewRow(g.grid.currentIndex().row()));
        } else {
            g.grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
            QCOMPARE(g.grid.verticalScrollBar()->value(), g.grid.verticalScrollBar()->maximum());
        }
        const QStringList shown = g.shown();
        const qsizetype last = shown.indexOf("LAST");
        // indexOf gives -1 when LAST is not shown. The upper bound rules out the partly shown row
        // at the bottom.
        QVERIFY2(last >= 0 && last < g.grid.fullRows(), qPrintable(shown.join('|')));
        QCOMPARE(g.model().gridRow(int(last)), records - 1);
        // The last record, or the new-record row below it, is the last whole row.
        QCOMPARE(g.grid.topRow() + g.grid.fullRows(), records + (how == "last button" ? 0 : 1));
    }

    void scrollBarAndKeysMoveOverTheWholeTable()
    {
        TestSandbox sandbox;
        HugeGrid g(sandbox, kLargest);
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        QScrollBar *bar = g.grid.verticalScrollBar();
        QVERIFY(bar->isVisible());
        const int page = g.grid.fullRows();

        // The slider at the middle shows the middle of the table.
        bar->setSliderDown(true);
        // While the slider counts as held down, this moves it as a drag would, not by steps or
        // pages.
        bar->setSliderPosition(bar->maximum() / 2);
        bar->setSliderDown(false);
        const qint64 middle = kLargest / 2;
        // The top row runs from 0 to kLargest + 1 - page, the new-record row included; with a page
        // of 10, half of that is 1073741819. Several rows can share one slider position, so the
        // result may be a few rows off.
        QVERIFY(qAbs(g.grid.topRow() - (kLargest + 1 - page) / 2) <= 4);
        // Sets the exact row, which the slider cannot promise, so that the steps below start from
        // a known record.
        g.grid.setTopRow(middle);
        QCOMPARE(g.shown().value(0), QString("MIDDLE"));

        // One step of the bar is one row, however many rows stand for a
        // position of the slider.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(g.grid.topRow(), middle + 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(g.grid.topRow(), middle);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(g.grid.topRow(), middle + page);
        g.grid.setTopRow(middle);

        // Down from the last whole row scrolls by one; the current record moves.
        g.grid.setCurrentIndex(g.model().index(0, 0));
        QCOMPARE(g.data.currentRow(), middle);
        // From the top row, page - 1 presses reach the last whole row and the last press scrolls
        // by one. With a page of 10 the current row ends at middle + 10 and the top at middle + 1.
        for (int i = 0; i < page; ++i)
            QTest::keyClick(&g.grid, Qt::Key_Down);
        QCOMPARE(g.data.currentRow(), middle + page);
        QCOMPARE(g.grid.topRow(), middle + 1);
        QTest::keyClick(&g.grid, Qt::Key_PageUp);
        QCOMPARE(g.data.currentRow(), middle);
        QTest::keyClick(&g.grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(g.data.currentRow(), 0);
        QCOMPARE(g.grid.topRow(), 0);
        QCOMPARE(bar->value(), 0);
        // The first row must also start at pixel 0, not be partly scrolled out of view.
        QCOMPARE(g.grid.rowViewportPosition(0), 0);
    }

    // The bar goes where it is moved though the current row then stands in
    // the partly shown row at the bottom: the grid does not scroll back to it.
    void theBarMovesPastTheCurrentRow()
    {
        TestSandbox sandbox;
        HugeGrid g(sandbox, 100);
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const int page = g.grid.fullRows();
        g.grid.setTopRow(1);
        // With the top at row 1, screen row page - 1 is table row page: the last whole row. Once
        // the top is 0, the same record is one row lower, in the partly shown row.
        g.grid.setCurrentIndex(g.model().index(page - 1, 0));
        QCOMPARE(g.data.currentRow(), page);
        g.grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(g.grid.topRow(), 0);
        QCOMPARE(g.data.currentRow(), page);
    }

    void currentRecordAndSelectionStayOnTheirRecordsWhenScrolled()
    {
        TestSandbox sandbox;
        HugeGrid g(sandbox, 1000);
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        g.grid.selectRow(2);
        QCOMPARE(g.data.currentRow(), 2);
        g.grid.setTopRow(500);
        QCOMPARE(g.data.currentRow(), 2);
        // The selection model knows screen rows only, so it must be empty while the selected
        // record is off screen; otherwise an unrelated record would look selected.
        QVERIFY(g.grid.selectionModel()->selectedRows().isEmpty());
        QCOMPARE(g.model().headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant(QString()));
        g.grid.setTopRow(1);
        // With the top at row 1, table row 2 is screen row 1, and the current index, selection and
        // header mark must all return there.
        QCOMPARE(g.model().gridRow(g.grid.currentIndex().row()), 2);
        QCOMPARE(g.grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(g.model().gridRow(g.grid.selectionModel()->selectedRows()[0].row()), 2);
        QCOMPARE(g.model().headerData(1, Qt::Vertical, Qt::DisplayRole), QVariant("\u25B6"));
    }
};

QTEST_MAIN(HugeTableGridTest)
#include "HugeTableGridTest.moc"
