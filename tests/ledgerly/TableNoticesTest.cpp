// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestSandbox.h"

#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;
using platform::MsgIcon;

// What the window says once when a table opens that it cannot show or
// change in full.
class TableNoticesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test and each data row, so a window left open fails the test
    // that left it and not a later one.
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    // As root, which file modes do not bind, the file is made immutable.
    void aReadOnlyTableIsSaidAndRefusesEveryChange()
    {
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        // The lock has to follow writeThreeItems, since the fixture could not write a file that is
        // already read-only.
        ReadOnlyFile readOnly(path);
        if (!readOnly.active())
            QSKIP("this file system cannot make a file read-only");
        // Taken once the lock is on, so the comparison at the end covers just what the window and
        // the model did.
        const QByteArray before = fileBytes(path);
        frmSimpleExport w(sandbox.dir.path());
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("The table is read-only: the grid shows it but will not change it."));
        QCOMPARE(sandbox.dialogs.boxes[0].icon, MsgIcon::Information);

        TableModel &m = *w.DBGrid1->tableModel();
        // The cells keep their editable flag although the table refuses changes; the refusal comes
        // from setData, which is where the user gets told why.
        QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(!m.setData(m.index(0, 1), "Oak lamp", Qt::EditRole));
        QVERIFY(!m.setData(m.index(3, 0), "A-4", Qt::EditRole)); // the new row
        QVERIFY(!m.removeRows(1, 1));
        // One box from the opening and one for each of the three refusals make 4. The check waits
        // for them, so it also holds if a box comes up after the call has returned.
        QTRY_COMPARE(sandbox.dialogs.boxes.size(), 4);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(sandbox.dialogs.boxes[i].text, QString("The table is open read-only."));
        // Three records and the row for a new one: neither the refused append nor the refused
        // removal changed the count.
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole), QVariant("Lamp"));
        QCOMPARE(fileBytes(path), before);
    }

    void missingGridFieldsAreNamedOnce_data()
    {
        QTest::addColumn<QList<int>>("kept"); // of the six grid fields
        QTest::addColumn<QString>("notice");
        QTest::newRow("one missing")
            << QList<int>{0, 1, 2, 3, 4} << "The table has no field MISC2; its column stays empty.";
        QTest::newRow("three missing")
            << QList<int>{0, 1, 4}
            << "The table has no fields PRICE, SHIPPING, MISC2; their columns stay empty.";
        // An empty notice stands for no box at all.
        QTest::newRow("none missing") << QList<int>{0, 1, 2, 3, 4, 5} << QString();
    }
    void missingGridFieldsAreNamedOnce()
    {
        QFETCH(QList<int>, kept);
        QFETCH(QString, notice);
        TestSandbox sandbox;
        QList<FixtureField> fields;
        QList<QVariant> values;
        const QList<QVariant> all{QString("A-1"), QString("Lamp"), 12.5, 2.0,
                                  QString("x"),   QString("y")};
        // Each kept index picks a field and its value together, so the two lists stay in step.
        // With 0, 1, 4 the file gets A-1, Lamp and x, and fields 2, 3 and 5 are the ones the
        // notice must name.
        for (int i : kept) {
            fields << ledgerlyFields()[i];
            values << all[i];
        }
        QVERIFY(writeDbf(sandbox.path("Ledgerly.dbf"), fields, {{values}}));
        frmSimpleExport w(sandbox.dir.path());
        QCOMPARE(sandbox.dialogs.boxes.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty()) {
            QCOMPARE(sandbox.dialogs.boxes[0].text, notice);
            QCOMPARE(sandbox.dialogs.boxes[0].icon, MsgIcon::Information);
        }
        TableModel &m = *w.DBGrid1->tableModel();
        // Fields 0 and 1 are kept in each data row, so the description must show whichever others
        // are missing.
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole), QVariant("Lamp"));
    }
};

QTEST_MAIN(TableNoticesTest)
#include "TableNoticesTest.moc"
