// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/RecordSet.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// A table of the given number of items whose descriptions are memos that all
// point at block 1 of a dBASE III memo file holding text.
void writeSharedMemo(const TestSandbox &sandbox, int items, const QByteArray &text)
{
    QList<FixtureField> fields = ledgerlyFields();
    fields[1] = {"DESCRIPT", 'M', 10, 0};
    QList<FixtureRow> rows;
    for (int i = 1; i <= items; ++i)
        rows.append(
            {{QString("I-%1").arg(i), QString("         1"), 1.0, 1.0, QString(), QString()}});
    writeDbf(sandbox.path("Ledgerly.dbf"), fields, rows);
    QByteArray memo = QByteArray("\x02\0\0\0", 4).leftJustified(512, '\0');
    memo += text + "\x1A\x1A";
    sandbox.writeFile("Ledgerly.dbt", memo);
}

} // namespace

class MemoCellTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    void aCellShowsTheFirstLineOfItsMemo_data()
    {
        QTest::addColumn<QByteArray>("memo");
        QTest::addColumn<QString>("cell");
        const QString more = QString::fromUtf8("\u2026");
        QTest::newRow("one line") << QByteArray("Fragile") << "Fragile";
        QTest::newRow("more lines") << QByteArray("First\r\nSecond") << "First" + more;
        QTest::newRow("a line feed alone") << QByteArray("First\nSecond") << "First" + more;
        QTest::newRow("closing line end") << QByteArray("Only line\r\n") << "Only line";
        QTest::newRow("a long line") << QByteArray(3000, 'x') << QString(255, 'x') + more;
        QTest::newRow("line end past the part read")
            << QByteArray(2000, 'y') + "\r\nz" << QString(255, 'y') + more;
        QTest::newRow("code page") << QByteArray("caf\xE9") << QString("caf\u00E9");
    }
    void aCellShowsTheFirstLineOfItsMemo()
    {
        QFETCH(QByteArray, memo);
        QFETCH(QString, cell);
        TestSandbox sandbox;
        writeSharedMemo(sandbox, 1, memo);
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), cell);
        // The record set, which the export reads, still gives the whole text.
        QCOMPARE(w.Data1->Recordset()->value(1).toString().toLatin1(), memo);
    }

    // 120 records pointing at one memo of 1 MiB: each screen once took
    // seconds, reading and laying out the whole memo in every cell.
    void screensOverHugeMemosShowAtOnce()
    {
        TestSandbox sandbox;
        const QByteArray memo = QByteArray("Begins here ") + QByteArray((1 << 20) - 12, 'm');
        writeSharedMemo(sandbox, 120, memo);
        QElapsedTimer clock;
        clock.start();
        frmSimpleExport w(sandbox.dir.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        // Bounds far above the few milliseconds it takes, for a loaded machine.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        DataGrid &grid = *w.DBGrid1;
        grid.setFocus();
        for (int page = 0; page < 5; ++page) {
            clock.restart();
            QTest::keyClick(&grid, Qt::Key_PageDown);
            grid.viewport()->repaint();
            QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        }
        QVERIFY(grid.topRow() > 0);
        const QString cell =
            grid.tableModel()->data(grid.tableModel()->index(0, 1), Qt::DisplayRole).toString();
        QVERIFY(cell.startsWith("Begins here m"));
        QCOMPARE(cell.size(), 256);
        QCOMPARE(w.Data1->Recordset()->value(1).toString().size(), memo.size());
        w.close();
    }
};

QTEST_MAIN(MemoCellTest)
#include "MemoCellTest.moc"
