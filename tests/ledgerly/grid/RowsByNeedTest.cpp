// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/RecordSet.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QAccessible>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// Checks that deletion flags are read no further than a caller needs, and that the row count
// becomes exact once the end is wanted. writeTable makes a file of 300,000 records, three of them
// deleted, and the tests read it through the table itself, then a record set, then a grid. Until
// the far flags are read the count stands at 299,999, with just record 5 known as deleted;
// afterwards it is 299,997.
constexpr qint64 kRecords = 300'000;
// Record numbers from 0; one near the start, the rest far beyond the first
// screen and the first part of the file read.
const QList<qint64> kDeleted = {5, 150'000, 299'998};

// A real (not sparse) one-field table: record n holds "R" and n in six digits.
QString writeTable(const TestSandbox &sandbox)
{
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, {{"PRODUCTID", 'C', 7, 0}}, {});
    QByteArray bytes = fileBytes(path);
    // The header length stands low byte first in bytes 8 and 9. Cutting there leaves a bare header
    // for the records to follow.
    const int headerLength = quint8(bytes[8]) | quint8(bytes[9]) << 8;
    bytes.truncate(headerLength);
    // The record count goes into bytes 4 to 7, low byte first: 300,000 is E0 93 04 00 in
    // hexadecimal.
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((kRecords >> (8 * i)) & 0xFF);
    bytes.reserve(headerLength + kRecords * 8 + 1);
    for (qint64 n = 0; n < kRecords; ++n) {
        // Each record is 8 bytes: this flag, '*' when deleted, and the seven characters of the
        // field.
        bytes += kDeleted.contains(n) ? '*' : ' ';
        bytes += 'R' + QByteArray::number(n).rightJustified(6, '0');
    }
    bytes += '\x1A';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return path;
}

QString text(DbfTable &table, qint64 row)
{
    return table.value(row, 0).toString();
}

} // namespace

class RowsByNeedTest : public QObject
{
    Q_OBJECT
private slots:
    void deletionFlagsAreReadOnlyAsFarAsNeeded()
    {
        TestSandbox sandbox;
        DbfTable::Opened opened = DbfTable::open(writeTable(sandbox), true);
        QVERIFY(opened.table);
        DbfTable &t = *opened.table;
        // Opening read the start only: the far deletions are not known yet.
        QVERIFY(!t.rowCountKnown());
        QCOMPARE(t.rowCountSoFar(), kRecords - 1);
        QCOMPARE(text(t, 4), QString("R000004"));
        QCOMPARE(text(t, 5), QString("R000006"));
        // A far row is found past the deleted records before it.
        QCOMPARE(text(t, 149'999), QString("R150001"));
        // Records 5 and 150,000 are deleted before this one, so row 200,000 is record 200,002. The
        // deletion at 299,998 lies further on, so the count stays unknown.
        QCOMPARE(text(t, 200'000), QString("R200002"));
        QVERIFY(!t.rowCountKnown());
        // Asking for the count reads the remaining flags, which makes it exact from here on.
        QCOMPARE(t.rowCount(), kRecords - 3);
        QVERIFY(t.rowCountKnown());
        // The last row, 299,996, is record 299,999, as all three deletions lie before it.
        QCOMPARE(text(t, kRecords - 4), QString("R299999"));
        QVERIFY(!t.hasRow(kRecords - 3));
    }

    void theRecordSetWalksToItsEndWithoutCountingFirst()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        DataControl data;
        data.DatabaseName = sandbox.dir.path();
        data.RecordSource = "Ledgerly";
        QCOMPARE(data.Refresh().error, QString());
        RecordSet &records = *data.Recordset();
        qint64 walked = 0;
        QString last;
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            last = records.value(0).toString();
            ++walked;
        }
        QCOMPARE(walked, kRecords - 3);
        QCOMPARE(last, QString("R299999"));
        // Past the end the position equals the number of rows, one more than the last row's index;
        // movePrevious steps from there back onto the last record.
        QCOMPARE(records.absolutePosition(), kRecords - 3);
        QCOMPARE(records.recordCount(), kRecords - 3);
        records.movePrevious();
        QCOMPARE(records.value(0).toString(), QString("R299999"));
    }

    void theGridCountsAllRowsWhenItsEndIsWanted()
    {
        TestSandbox sandbox;
        writeTable(sandbox);
        DataControl data;
        DataGrid grid({{"ITEM#", "PRODUCTID", Qt::AlignLeft, NumberFormat::None, 945}});
        data.DatabaseName = sandbox.dir.path();
        data.RecordSource = "Ledgerly";
        grid.bind(&data);
        data.Refresh();
        grid.resize(300, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        TableModel &m = *grid.tableModel();
        QCOMPARE(m.data(m.index(5, 0), Qt::DisplayRole), QVariant("R000006"));
        // The accessible table counts rows of the whole table, not those on screen. Here that is
        // 299,999 rows and the new-record row.
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(&grid)->tableInterface();
        // Until the far flags are read, rows not read yet count as records.
        QCOMPARE(table->rowCount(), int(kRecords - 1 + 1));

        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QVERIFY(m.isNewRow(grid.currentIndex().row()));
        // Going to the end has read all the flags: the new-record row is now 299,997, directly
        // below the last record.
        QCOMPARE(m.gridRow(grid.currentIndex().row()), kRecords - 3);
        QCOMPARE(m.data(m.index(grid.currentIndex().row() - 1, 0), Qt::DisplayRole),
                 QVariant("R299999"));
        QCOMPARE(table->rowCount(), int(kRecords - 3 + 1));
        QCOMPARE(table->cellAt(int(kRecords - 4), 0)->text(QAccessible::Name), QString("R299999"));
        grid.close();
    }
};

QTEST_MAIN(RowsByNeedTest)
#include "RowsByNeedTest.moc"
