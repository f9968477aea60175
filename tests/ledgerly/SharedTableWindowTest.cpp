// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/DbfTable.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ResultText.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/Wine.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace ledgerly;
using namespace inkhold::test;
using platform::MsgIcon;
using platform::Result;

namespace {

// Column 0 of every row the grid shows, the row for a new record last.
QStringList shownItems(TableModel &m)
{
    // Goes through the model as a view would, so a table of three records gives four strings, the
    // last one empty.
    QStringList items;
    for (int row = 0; row < m.rowCount(); ++row)
        items << m.data(m.index(row, 0), Qt::DisplayRole).toString();
    return items;
}

} // namespace

// The window with another program working on the same table.
class SharedTableWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, when the test's own window has already been
    // destroyed; a window still visible here was left behind.
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    // The peer deletes the second record and appends another while the window still holds its
    // earlier view of the table. The edit is then aimed at the deleted record: it must be refused,
    // explained once, and followed by a fresh reading of the file.
    void aRefusedChangeIsExplainedAndTheGridShowsTheFile()
    {
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(shownItems(m), (QStringList{"A-1", "A-2", "A-3", ""}));
        w.DBGrid1->setCurrentIndex(m.index(2, 0));
        {
            // The inner scope closes the peer's table before the window tries its own change.
            auto peer = DbfTable::open(path, false);
            QCOMPARE(peer.table->deleteRow(1), Result());
            QCOMPARE(peer.table->appendRow(0, QString("B-1")), Result());
        }
        QVERIFY(!m.setData(m.index(1, 3), "10", Qt::EditRole));
        // setData only returns false; the box and the new reading may come later from the event
        // loop, hence the waiting compares.
        QTRY_COMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("Another program has deleted this record. The change was not written; "
                         "the grid now shows the table as the file holds it."));
        QCOMPARE(sandbox.dialogs.boxes[0].title, QString("Tallyport"));
        QCOMPARE(sandbox.dialogs.boxes[0].icon, MsgIcon::Exclamation);
        QTRY_COMPARE(shownItems(m), (QStringList{"A-1", "A-3", "B-1", ""}));
        QCOMPARE(w.Data1->currentRow(), 2); // the row stays where it was
        // The field still holds 9.50, so the refused 10 did not reach the file.
        QCOMPARE(readDbf(path).values[1][3], QString("9.50"));
    }

    // The table replaced, while open, by something that is no table: the
    // refused change and the failed reading again are one box.
    void aTableReplacedByWhatCannotBeOpenedIsOneBox_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("symlink to a folder") << "symlink";
    }
    void aTableReplacedByWhatCannotBeOpenedIsOneBox()
    {
        QFETCH(QString, replacement);
#ifdef _WIN32
        QSKIP("Windows has no FIFO at a file's name, and symbolic links take a privilege");
#else
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(shownItems(m), (QStringList{"A-1", "A-2", "A-3", ""}));
        // On POSIX systems a removed file lives on for whoever has it open, so the window keeps
        // its old table while the name is free for something else.
        QVERIFY(QFile::remove(path));
        const QByteArray name = QFile::encodeName(path);
        // Opening a FIFO just for reading normally waits for a writer, so reading the table again
        // must not open whatever stands at the name in that way, or the test would hang.
        if (replacement == "fifo")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else
            QCOMPARE(::symlink(QFile::encodeName(sandbox.dir.path()).constData(), name.constData()),
                     0);
        QVERIFY(!m.setData(m.index(1, 3), "10", Qt::EditRole));
        // No table means no rows at all, not even the one for a new record.
        QTRY_COMPARE(m.rowCount(), 0);
        QTest::qWait(50); // any second box would be queued by now
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        // One text carries both outcomes: why the table could not be opened again, and that the
        // change was not written.
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("Another program has replaced or removed table Ledgerly in %1, and what "
                         "stands in its place cannot be opened: There is no file Ledgerly.dbf in "
                         "it.\r\nThe change was not written.")
                     .arg(QDir::toNativeSeparators(sandbox.dir.path())));
        QCOMPARE(sandbox.dialogs.boxes[0].icon, MsgIcon::Exclamation);
#endif
    }

    // What another program wrote shows when one of Data1's buttons is used;
    // nothing is read again when nobody wrote.
    void dataButtonsShowWhatAnotherProgramWrote()
    {
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        // Counts the times the model is rebuilt, which tells a real new reading from a mere move
        // to another row.
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        auto *next = w.Data1->findChild<QToolButton *>("moveNext");
        next->click();
        // Nobody has written yet, so the button moves from row 0 to row 1 without a reset.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(w.Data1->currentRow(), 1);
        {
            auto peer = DbfTable::open(path, false);
            QCOMPARE(peer.table->setValue(0, 1, QString("Oak lamp")), Result());
            QCOMPARE(peer.table->appendRow(0, QString("B-1")), Result());
        }
        // The same click has to do both things: read the table again, with the changed description
        // and the added record, and still move on from row 1 to row 2, with the grid's current row
        // following.
        next->click();
        QCOMPARE(shownItems(m), (QStringList{"A-1", "A-2", "A-3", "B-1", ""}));
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole), QVariant("Oak lamp"));
        QCOMPARE(w.Data1->currentRow(), 2);
        QCOMPARE(w.DBGrid1->currentIndex().row(), 2);

        // Windows hides a removed file that is still open, or marks it as going;
        // Wine does neither until its last handle closes.
        if (inkhold::test::underWine())
            QSKIP("Wine shows a removed file as it was while it is open");
        QVERIFY(QFile::remove(path));
        // With the file gone the new reading fails inside the click itself, so the box is checked
        // without waiting. The grid is emptied rather than left showing records that no file
        // holds.
        next->click();
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("Can't open table Ledgerly in %1\r\nThere is no file Ledgerly.dbf in it.")
                     .arg(QDir::toNativeSeparators(sandbox.dir.path())));
        QCOMPARE(sandbox.dialogs.boxes[0].title, QString("Tallyport"));
        QCOMPARE(m.rowCount(), 0);
    }
};

QTEST_MAIN(SharedTableWindowTest)
#include "SharedTableWindowTest.moc"
