// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/RecordSet.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// The columns stand in another order than the fields of the file: DESCRIPT is column 2 here but
// field 1 in the table, so a mix-up of the two numberings shows up in the tests.
QList<GridColumn> columns()
{
    return {{"ITEM#", "PRODUCTID", Qt::AlignLeft, NumberFormat::None, 945},
            {"PRICE", "PRICE", Qt::AlignRight, NumberFormat::Currency, 870},
            {"DESCRIPTION", "DESCRIPT", Qt::AlignLeft, NumberFormat::None, 5370}};
}

// A data control and a grid tied together over the sandbox's table. The table must be written
// before this is built, because the constructor opens it.
struct Bound
{
    explicit Bound(const TestSandbox &sandbox) : grid(columns())
    {
        data.DatabaseName = sandbox.dir.path();
        data.RecordSource = "Ledgerly";
        grid.setMessageTitle("Tallyport");
        // Binding comes before Refresh, so the grid has to fill itself when the control opens the
        // table.
        grid.bind(&data);
        opened = data.Refresh();
    }
    // Declared ahead of the grid so that it is destroyed after it: the grid holds a pointer to
    // this control.
    DataControl data;
    DataGrid grid;
    // Kept because a constructor cannot return the outcome; a test can look here for the reason
    // when the opening failed.
    DataControl::OpenResult opened;
    TableModel &model() { return *grid.tableModel(); }
};

} // namespace

// Works a bound grid through its model, its keys and the control's buttons, and checks what
// arrives in the record set and in the file.
class BoundGridTest : public QObject
{
    Q_OBJECT
private slots:
    void showsCellsInTheColumnsFormats()
    {
        TestSandbox sandbox;
        writeThreeItems(sandbox);
        Bound b(sandbox);
        QVERIFY(b.opened.error.isEmpty());
        TableModel &m = b.model();
        QCOMPARE(m.rowCount(), 4); // three records and the row for a new one
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole), QVariant("PRICE"));
        QCOMPARE(m.data(m.index(0, 0), Qt::DisplayRole), QVariant("A-1"));
        // The expected text comes from the system locale, so the test passes whatever currency the
        // machine is set to. The edit text below is plain digits with the field's two decimals.
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole),
                 QVariant(QLocale::system().toCurrencyString(12.5)));
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole), QVariant("12.50"));
        QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        // The vertical header marks the new row with a star and the current record, row 0 after
        // opening, with a triangle.
        QCOMPARE(m.headerData(3, Qt::Vertical, Qt::DisplayRole), QVariant("*"));
        QCOMPARE(m.headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant("\u25B6"));
        QCOMPARE(b.grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(b.grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }

    void gridEditsAddedAndDeletedRowsReachTheTable()
    {
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        Bound b(sandbox);
        TableModel &m = b.model();
        QSignalSpy refused(&m, &TableModel::editRefused);

        QVERIFY(m.setData(m.index(1, 2), "Oak desk", Qt::EditRole));
        // Setting a value in the new row appends a record: row 3 becomes that record and the star
        // moves on to row 4, which gives 5 rows.
        QVERIFY(m.setData(m.index(3, 0), "B-1", Qt::EditRole)); // the new row
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.headerData(4, Qt::Vertical, Qt::DisplayRole), QVariant("*"));
        // A refusal shows in three ways: setData returns false, the signal carries the message,
        // and the cell keeps its old value.
        QVERIFY(!m.setData(m.index(0, 1), "lots", Qt::EditRole));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused[0][0].toString(), QString("Field PRICE needs a number."));
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole), QVariant("12.50"));

        b.grid.selectRow(0);
        // Queued before the key is sent, because the question is asked and answered while the key
        // press is being handled.
        sandbox.dialogs.queueAnswer(platform::MsgAnswer::Yes);
        QTest::keyClick(&b.grid, Qt::Key_Delete);
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text, QString("Delete 1 record?"));
        // Five rows less the deleted one. The record set counts 3, as it leaves out the row for a
        // new record.
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.data(m.index(0, 0), Qt::DisplayRole), QVariant("A-2"));
        QCOMPARE(b.data.Recordset()->recordCount(), 3);

        const ReadBack back = readDbf(path);
        // Deleting flags the record and leaves it in place, so the file still holds 4 and the
        // positions do not shift: Oak desk is record 1 here though it is row 0 in the grid.
        QCOMPARE(back.records, 4);
        QCOMPARE(back.deleted, (QList<bool>{true, false, false, false}));
        QCOMPARE(back.values[1][1], QString("Oak desk"));
        QCOMPARE(back.values[3][0], QString("B-1"));
        QCOMPARE(back.values[3][2], QString("<null>"));
    }

    void buttonsMoveTheCurrentRecordAndTheGridFollows()
    {
        TestSandbox sandbox;
        writeThreeItems(sandbox);
        Bound b(sandbox);
        // Returns the control's row and the grid's row after the click, so each comparison proves
        // that both moved together.
        auto click = [&](const char *name) {
            b.data.findChild<QToolButton *>(name)->click();
            return std::pair(b.data.currentRow(), b.grid.currentIndex().row());
        };
        QCOMPARE(b.data.currentRow(), 0);
        QCOMPARE(click("moveNext"), std::pair(qint64(1), 1));
        QCOMPARE(click("moveLast"), std::pair(qint64(2), 2));
        QCOMPARE(click("moveNext"), std::pair(qint64(2), 2)); // stays on the last
        QCOMPARE(b.model().headerData(2, Qt::Vertical, Qt::DisplayRole), QVariant("\u25B6"));
        QCOMPARE(click("movePrevious"), std::pair(qint64(1), 1));
        QCOMPARE(click("moveFirst"), std::pair(qint64(0), 0));
        QCOMPARE(click("movePrevious"), std::pair(qint64(0), 0)); // stays on the first
        // The other direction: choosing a cell in the grid moves the control, and the record set
        // then reads its values from that record.
        b.grid.setCurrentIndex(b.model().index(2, 1));
        QCOMPARE(b.data.currentRow(), 2);
        QCOMPARE(b.data.Recordset()->value(0), QVariant("A-3"));
    }

    void reportsWhyNoTableOpened()
    {
        TestSandbox sandbox;
        DataControl data;
        data.RecordSource = "Ledgerly";
        data.DatabaseName = sandbox.path("missing");
        // The three checks go from the outside in: no folder, no file, then a file that is no
        // table.
        QCOMPARE(data.Refresh().error, QString("The folder does not exist."));
        data.DatabaseName = sandbox.dir.path();
        QCOMPARE(data.Refresh().error, QString("There is no file Ledgerly.dbf in it."));
        QCOMPARE(data.Recordset(), nullptr);
        // The name is found in capitals too, otherwise the message would still be that there is no
        // file. Its 11 bytes are fewer than the 32 of a dBASE file header.
        sandbox.writeFile("LEDGERLY.DBF", "not a table");
        QCOMPARE(data.Refresh().error, QString("The file is too short to be a dBASE table."));
    }
};

QTEST_MAIN(BoundGridTest)
#include "BoundGridTest.moc"
