// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGridSelection.h"

#include <QTest>

using namespace ledgerly;
using Flags = QItemSelectionModel::SelectionFlags;
using Range = DataGridSelection::Range;
using Spans = QList<std::pair<qint64, qint64>>;

namespace {

// One call to apply: the range and the command that goes with it.
struct Step
{
    Range range;
    Flags command;
};

// Whole rows, first to last.
Range rows(qint64 first, qint64 last)
{
    // Columns 0 to 2 are all there are, as both tests set three columns. Both ends of a range are
    // included.
    return {first, last, 0, 2};
}

} // namespace

// Stands outside any namespace, as the macro requires, and ahead of the test columns that use the
// type.
Q_DECLARE_METATYPE(QList<Step>)

class DataGridSelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void commandsSelectByGridRow_data()
    {
        using M = QItemSelectionModel;
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<Spans>("wholeRows");
        QTest::addColumn<qint64>("cells");
        // The ranges 0 to 4 and 5 to 9 touch and come back as one span. Ten rows and one row of
        // three cells make 33.
        QTest::newRow("rows apart and side by side")
            << QList<Step>{{rows(0, 4), M::Select},
                           {rows(5, 9), M::Select},
                           {rows(1000000, 1000000), M::Select}}
            << Spans{{0, 9}, {1000000, 1000000}} << qint64(33);
        // Eleven rows less two leave 9, or 27 cells, and the one span splits in two.
        QTest::newRow("a gap deselected in the middle")
            << QList<Step>{{rows(10, 20), M::ClearAndSelect}, {rows(12, 13), M::Deselect}}
            << Spans{{10, 11}, {14, 20}} << qint64(27);
        // Row 4 keeps two of its three cells, so it still counts towards the 8 but is no longer a
        // whole row.
        QTest::newRow("a cell toggled off a whole row")
            << QList<Step>{{rows(3, 5), M::ClearAndSelect}, {{4, 4, 1, 1}, M::Toggle}}
            << Spans{{3, 3}, {5, 5}} << qint64(8);
        QTest::newRow("toggled back, whole again") << QList<Step>{{rows(3, 5), M::ClearAndSelect},
                                                                  {{4, 4, 1, 1}, M::Toggle},
                                                                  {{4, 4, 1, 1}, M::Toggle}}
                                                   << Spans{{3, 5}} << qint64(9);
        // SelectCurrent drops the range of the command before it. Rows 11 to 30 go when the
        // selection turns upwards, which leaves 5 to 10: 6 rows, 18 cells.
        QTest::newRow("an extension replaces the last one")
            << QList<Step>{{rows(10, 10), M::ClearAndSelect | M::Rows},
                           {rows(10, 30), M::SelectCurrent | M::Rows},
                           {rows(5, 10), M::SelectCurrent | M::Rows}}
            << Spans{{5, 10}} << qint64(18);
        // The toggle makes row 10 the current range, and the extension replaces just that. Row 50
        // was settled earlier and stays: 4 rows, 12 cells.
        QTest::newRow("what came before an extension stays")
            << QList<Step>{{rows(50, 50), M::ClearAndSelect},
                           {rows(10, 10), M::Toggle},
                           {rows(10, 12), M::SelectCurrent}}
            << Spans{{10, 12}, {50, 50}} << qint64(12);
        QTest::newRow("clear") << QList<Step>{{rows(0, 99), M::Select}, {{}, M::Clear}} << Spans{}
                               << qint64(0);
        // A hundred cells are selected, yet no row has all three of its own.
        QTest::newRow("cells of one column are no whole rows")
            << QList<Step>{{{0, 99, 2, 2}, M::ClearAndSelect}} << Spans{} << qint64(100);
    }
    void commandsSelectByGridRow()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(Spans, wholeRows);
        QFETCH(qint64, cells);
        DataGridSelection selection;
        selection.setColumns(3);
        for (const Step &step : steps)
            selection.apply({step.range}, step.command, 2000000);
        QCOMPARE(selection.wholeRows(), wholeRows);
        QCOMPARE(selection.selectedCells(), cells);
    }

    void theAnchorStaysWhereTheLastPlainCommandPutIt()
    {
        DataGridSelection selection;
        selection.setColumns(3);
        // A plain command puts the anchor at row 7, column 1. It selects a cell and not a row,
        // which the next check confirms.
        selection.apply({{7, 7, 1, 1}}, QItemSelectionModel::ClearAndSelect, 100);
        QVERIFY(!selection.anchorSelectsRows());
        // The range runs from the anchor to row 40, column 2: rows 7 to 40 are 34 and columns 1 to
        // 2 are 2, so 68 cells, and column 0 stays out.
        selection.apply({selection.fromAnchor(40, 2)}, QItemSelectionModel::SelectCurrent, 100);
        QCOMPARE(selection.selectedCells(), 34 * 2);
        QVERIFY(selection.isSelected(40, 2));
        QVERIFY(!selection.isSelected(40, 0));
        // The toggle is a plain command again, so it moves the anchor to row 60, and the Rows flag
        // makes it an anchor for whole rows.
        selection.apply({rows(60, 60)}, QItemSelectionModel::Toggle | QItemSelectionModel::Rows,
                        100);
        QVERIFY(selection.anchorSelectsRows());
        // Row 55 lies above the anchor, and the range still comes back with its lower row first.
        const Range back = selection.rowsFromAnchor(55);
        QCOMPARE(std::pair(back.firstRow, back.lastRow), std::pair(qint64(55), qint64(60)));

        // A column header selects its column down the whole table.
        selection.apply({{0, 0, 1, 1}},
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns, 100);
        // The command named row 0 alone; the Columns flag stretched it over the 100 rows given as
        // the table's length.
        QVERIFY(selection.isColumnSelected(1, 100));
        QVERIFY(!selection.isColumnSelected(0, 100));
        QCOMPARE(selection.selectedCells(), 100);
    }
};

QTEST_MAIN(DataGridSelectionTest)
#include "DataGridSelectionTest.moc"
