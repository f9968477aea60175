// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/RecordSet.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// A Ledgerly table of items "I-1" … "I-n"; the records listed are deleted.
QString writeItems(const TestSandbox &sandbox, int items, const QList<int> &deleted = {})
{
    QList<FixtureRow> rows;
    // Items count from 1, and so do the numbers in deleted: {3} marks the record of item "I-3".
    for (int i = 1; i <= items; ++i) {
        rows.append({{QString("I-%1").arg(i), QString("Item %1").arg(i), double(i), 1.0, QString(),
                      QString()},
                     deleted.contains(i)});
    }
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, ledgerlyFields(), rows);
    return path;
}

// The window's grid, shown, with fewer rows on screen than the table has.
struct ShownGrid
{
    // The window member is declared before grid and so is built first; grid is a reference taken
    // from it and would have nothing to refer to in the other order.
    explicit ShownGrid(const TestSandbox &sandbox) : window(sandbox.dir.path())
    {
        window.show();
        grid.setFocus();
    }
    ~ShownGrid() { window.close(); }
    QAccessibleTableInterface *accessibleTable()
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&grid);
        return iface ? iface->tableInterface() : nullptr;
    }
    // Clicks a record selector; the row must be on screen.
    void clickSelector(qint64 gridRow, Qt::KeyboardModifiers keys = {})
    {
        QHeaderView *side = grid.verticalHeader();
        // The header has sections only for the rows on screen, so the table row is made relative
        // to the top one: row 38 with top row 30 is section 8.
        const int section = int(gridRow - grid.topRow());
        QTest::mouseClick(side->viewport(), Qt::LeftButton, keys,
                          QPoint(side->width() / 2, side->sectionViewportPosition(section) +
                                                        side->sectionSize(section) / 2));
    }
    // The records the file marks deleted, counting from 1.
    static QList<int> deletedInFile(const QString &path)
    {
        // File positions count from 0, hence the + 1, which makes the result comparable with the
        // item numbers and with range().
        QList<int> deleted;
        const ReadBack back = readDbf(path);
        for (int r = 0; r < back.records; ++r) {
            if (back.deleted[r])
                deleted.append(r + 1);
        }
        return deleted;
    }
    frmSimpleExport window;
    DataGrid &grid = *window.DBGrid1;
};

// Both ends are included, so range(3, 39) holds 37 numbers.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

} // namespace

// Checks the grid on tables longer than the screen. The grid's model holds only the rows in view,
// so its index(0, 0) is whatever record stands at topRow(), while the accessible table and the
// selection count rows over the whole table. Each test therefore has to keep the two numberings
// apart; they agree only while the top row is 0.
class GridWholeTableTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    void accessibleTableHoldsEveryRowOfTheTable()
    {
        TestSandbox sandbox;
        writeItems(sandbox, 27, {3});
        ShownGrid g(sandbox);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        // Makes sure that the far cell read below is not among the model's rows; otherwise the
        // test would prove nothing about rows out of view.
        QVERIFY(g.grid.tableModel()->rowCount() < 26);
        QAccessibleTableInterface *table = g.accessibleTable();
        QVERIFY(table);
        // 26 live records and the new-record row.
        QCOMPARE(table->rowCount(), 27);
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->columnDescription(1), QString("DESCRIPTION"));

        // Row 25 is the 26th live record. With record 3 deleted, the later items stand one row
        // higher, so this is item 27.
        QAccessibleInterface *far = table->cellAt(25, 1);
        QVERIFY(far);
        QCOMPARE(far->text(QAccessible::Name), QString("Item 27"));
        QVERIFY(far->state().offscreen);
        QCOMPARE(far->tableCellInterface()->rowIndex(), 25);
        QCOMPARE(far->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QString("DESCRIPTION"));
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&g.grid);
        // Parent and child must agree in both directions: the index the grid reports for the cell
        // has to lead back to the same cell.
        QCOMPARE(grid->child(grid->indexOfChild(far)), far);
        QCOMPARE(far->parent(), grid);
        QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QString("I-4")); // past I-3
        QCOMPARE(table->cellAt(26, 0)->text(QAccessible::Name), QString());     // the new row
        QVERIFY(!table->cellAt(27, 0));

        g.grid.setCurrentIndex(g.grid.tableModel()->index(1, 2));
        QCOMPARE(grid->focusChild(), table->cellAt(1, 2));
        QVERIFY(table->cellAt(1, 2)->state().focused);

        // Scrolled to the end, the same cell is on screen and the first is not.
        g.grid.setTopRow(20);
        // The interface fetched before scrolling must stay valid and follow its cell: row 25 is
        // now the sixth from the top row 20.
        QVERIFY(!far->state().offscreen);
        QVERIFY(!far->rect().isEmpty());
        QVERIFY(table->cellAt(0, 0)->state().offscreen);
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("I-1"));
    }

    void scrollBarIsReachableAndSettableThroughAccessibility()
    {
        TestSandbox sandbox;
        writeItems(sandbox, 60);
        ShownGrid g(sandbox);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(&g.grid);
        QAccessibleInterface *bar = grid->child(0);
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        QCOMPARE(grid->indexOfChild(bar), 0);
        QAccessibleValueInterface *value = bar->valueInterface();
        QVERIFY(value);
        // 60 records and the new-record row make 61 rows. The highest top row is the one that
        // still fills the screen, so with 10 full rows the maximum would be 51.
        QCOMPARE(value->maximumValue().toLongLong(), 61 - g.grid.fullRows());

        value->setCurrentValue(30);
        QCOMPARE(g.grid.topRow(), 30);
        // Model row 0 is now table row 30, and as items count from 1 it shows I-31.
        QCOMPARE(g.grid.tableModel()->data(g.grid.tableModel()->index(0, 0), Qt::DisplayRole),
                 QVariant("I-31"));
        QCOMPARE(value->currentValue().toInt(), 30);
        value->setCurrentValue(0);
        QCOMPARE(g.grid.topRow(), 0);
    }

    void selectionAcrossScrollingDeletesExactlyItsRecords_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<int>>("deleted");
        // The clicks land on rows 2 and 38, counted from 0, which are records 3 to 39.
        QTest::newRow("Shift+click on the record selectors")
            << "Shift+click"
            << "Delete 37 records?" << range(3, 39);
        // The question and the records depend on how many rows fit on the screen, so the test
        // works them out itself and the values here are only placeholders.
        QTest::newRow("Shift+PageDown from a record selector") << "Shift+PageDown"
                                                               << "" << QList<int>();
        QTest::newRow("Ctrl+A") << "Ctrl+A"
                                << "Delete 60 records?" << range(1, 60);
        QTest::newRow("Ctrl+click adds a far record") << "Ctrl+click"
                                                      << "Delete 2 records?" << QList<int>{3, 50};
        QTest::newRow("Shift+click on cells is no whole record") << "Shift+click cells"
                                                                 << "" << QList<int>();
    }
    void selectionAcrossScrollingDeletesExactlyItsRecords()
    {
        QFETCH(QString, how);
        QFETCH(QString, question);
        QFETCH(QList<int>, deleted);
        TestSandbox sandbox;
        const QString path = writeItems(sandbox, 60);
        ShownGrid g(sandbox);
        QVERIFY(QTest::qWaitForWindowExposed(&g.window));
        const int page = g.grid.fullRows();
        // With fewer than 30 rows in view, scrolling to row 30 or beyond is sure to push the first
        // clicked row off the screen.
        QVERIFY(page < 30);
        QList<int> expected = deleted;

        if (how == "Shift+click" || how == "Ctrl+click") {
            g.clickSelector(2);
            g.grid.setTopRow(how == "Shift+click" ? 30 : 45);
            g.clickSelector(how == "Shift+click" ? 38 : 49,
                            how == "Shift+click" ? Qt::ShiftModifier : Qt::ControlModifier);
        } else if (how == "Shift+PageDown") {
            g.clickSelector(2);
            QTest::keyClick(&g.grid, Qt::Key_PageDown, Qt::ShiftModifier);
            QTest::keyClick(&g.grid, Qt::Key_PageDown, Qt::ShiftModifier);
            // Each PageDown moves by one page from row 2. With a page of 10 the current row
            // becomes 22, and the selection holds 21 records, 3 to 23.
            QCOMPARE(g.window.Data1->currentRow(), 2 + 2 * page);
            QVERIFY(g.grid.topRow() > 2); // the anchor's row is off screen
            question = QString("Delete %1 records?").arg(2 * page + 1);
            expected = range(3, 3 + 2 * page);
        } else if (how == "Shift+click cells") {
            // The first click hits table row 1. After scrolling, model row 2 is table row 32, so
            // the selection covers rows 1 to 32 in one column: 32 cells but no whole row, and
            // Delete must leave the records alone.
            QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {},
                              g.grid.visualRect(g.grid.tableModel()->index(1, 1)).center());
            g.grid.setTopRow(30);
            QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              g.grid.visualRect(g.grid.tableModel()->index(2, 1)).center());
            QCOMPARE(g.accessibleTable()->selectedCellCount(), 32);
            QCOMPARE(g.accessibleTable()->selectedRowCount(), 0);
        } else {
            g.clickSelector(0);
            QTest::keyClick(&g.grid, Qt::Key_A, Qt::ControlModifier);
        }
        // Ctrl+A selects the new-record row too, though it holds no record.
        QCOMPARE(g.accessibleTable()->selectedRowCount(),
                 int(expected.size()) + (how == "Ctrl+A" ? 1 : 0));
        if (!expected.isEmpty()) {
            QVERIFY(g.accessibleTable()->isRowSelected(expected.first() - 1));
            QVERIFY(g.accessibleTable()->isRowSelected(expected.last() - 1));
        }

        // The answer is queued even where no question is expected, so a Delete that wrongly went
        // ahead would be granted and show up in the file.
        sandbox.dialogs.queueAnswer(platform::MsgAnswer::Yes);
        QTest::keyClick(&g.grid, Qt::Key_Delete);
        if (question.isEmpty()) {
            QVERIFY(sandbox.dialogs.boxes.isEmpty());
        } else {
            QCOMPARE(sandbox.dialogs.boxes.size(), 1);
            QCOMPARE(sandbox.dialogs.boxes[0].text, question);
        }
        QCOMPARE(ShownGrid::deletedInFile(path), expected);
        // The open record set must drop the deleted records as well, not just the file: 37
        // deletions leave 23.
        QCOMPARE(g.window.Data1->Recordset()->recordCount(), 60 - qint64(expected.size()));
        QCOMPARE(g.accessibleTable()->selectedRowCount(), 0);
    }
};

QTEST_MAIN(GridWholeTableTest)
#include "GridWholeTableTest.moc"
