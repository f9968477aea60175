// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/MemoFile.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// Builds dBASE memo files byte by byte, low byte first, and checks what comes back out of them.
// Two of the tests pair such a file, or none, with a table whose MISC1 column holds block numbers,
// open the export window on the folder, read the grid's model and compare the text file Save
// writes. The third hands odd block numbers and lengths straight to MemoFile. The window tests
// switch the current folder to the sandbox before Save, because they read ledgerly.txt back by its
// bare name.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// A memo file of the given block size whose blocks 1 and 3 hold the two memos.
QByteArray memoFile(bool dbase4, int blockSize, const QByteArray &first, const QByteArray &second)
{
    // The header's first number, 5, is the next free block; the padding makes blocks 0 to 4, which
    // is 320 bytes with 64-byte blocks.
    QByteArray bytes = le32(5).leftJustified(blockSize * 5, '\0');
    if (dbase4) {
        // The block size is stored low byte first: 512 becomes 00 02 and 64 becomes 40 00.
        bytes[20] = char(blockSize & 0xFF);
        bytes[21] = char(blockSize >> 8);
    }
    // A dBASE IV length counts its own eight header bytes, so "abc" is stored with length 11; a
    // dBASE III text has no length and runs to its end mark. The first memo may spill into block 2
    // but must end before block 3, where the second one is put.
    const auto put = [&](int block, const QByteArray &text) {
        const QByteArray stored =
            dbase4 ? QByteArray("\xFF\xFF\x08\x00", 4) + le32(quint32(text.size() + 8)) + text
                   : text + "\x1A\x1A";
        bytes.replace(block * blockSize, stored.size(), stored);
    };
    put(1, first);
    put(3, second);
    return bytes;
}

QString writeMemoTable(const TestSandbox &sandbox)
{
    QList<FixtureField> fields = ledgerlyFields();
    // A memo field holds a block number as ten right-aligned characters. The records below cover
    // block 1, block 3, no memo and a block far past the file's end.
    fields[4] = {"MISC1", 'M', 10, 0};
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, fields,
             {{{QString("A-1"), QString("Lamp"), 12.5, 2.0, QString("         1"), QVariant()}},
              {{QString("A-2"), QString("Desk"), 140.0, 9.5, QString("         3"), QVariant()}},
              {{QString("A-3"), QString("Chair"), 30.0, 4.0, QVariant(), QVariant()}},
              {{QString("A-4"), QString("Stool"), 8.0, 1.0, QString("9999999999"), QVariant()}}});
    return path;
}

// Declare it after the sandbox: destruction runs in reverse, so the old folder is current again
// before the sandbox goes.
struct InFolder
{
    explicit InFolder(const QString &folder) : old(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(old); }
    QString old;
};

} // namespace

class MemoFieldTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    // The second row spells the memo file's name in capitals beside Ledgerly.dbf, so it must be
    // found whatever its case.
    void memoTextIsShownReadOnlyAndExported_data()
    {
        QTest::addColumn<bool>("dbase4");
        QTest::addColumn<int>("blockSize");
        QTest::addColumn<QString>("memoName");
        QTest::newRow("dBASE III") << false << 512 << "Ledgerly.dbt";
        QTest::newRow("dBASE IV, 64-byte blocks") << true << 64 << "LEDGERLY.DBT";
    }
    void memoTextIsShownReadOnlyAndExported()
    {
        QFETCH(bool, dbase4);
        QFETCH(int, blockSize);
        QFETCH(QString, memoName);
        TestSandbox sandbox;
        writeMemoTable(sandbox);
        sandbox.writeFile(memoName,
                          memoFile(dbase4, blockSize, "Fragile, handle with care", "caf\xE9"));
        InFolder in(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        QVERIFY(sandbox.dialogs.boxes.isEmpty());
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(m.data(m.index(0, 4), Qt::DisplayRole).toString(),
                 QString("Fragile, handle with care"));
        QCOMPARE(m.data(m.index(1, 4), Qt::DisplayRole).toString(), QString("caf\u00E9"));
        QCOMPARE(m.data(m.index(2, 4), Qt::DisplayRole).toString(), QString());
        QCOMPARE(m.data(m.index(3, 4), Qt::DisplayRole).toString(), QString());
        QVERIFY(!(m.flags(m.index(0, 4)) & Qt::ItemIsEditable));

        w.cmdSave->click();
        // Splitting at LF leaves the CR of each line end in place. Records start at index 1, and
        // an empty memo is exported as nothing at all, without quotes.
        const QList<QByteArray> lines = fileBytes("ledgerly.txt").split('\n');
        QCOMPARE(lines.value(1),
                 QByteArray("\"A-1\",\"Lamp\",12.50,2.00,\"Fragile, handle with care\",\r"));
        QCOMPARE(lines.value(2), QByteArray("\"A-2\",\"Desk\",140.00,9.50,\"caf\xC3\xA9\",\r"));
        QCOMPARE(lines.value(3), QByteArray("\"A-3\",\"Chair\",30.00,4.00,,\r"));
    }

    void missingMemoFileShowsEmptyFieldsAndSaysSoOnce()
    {
        TestSandbox sandbox;
        writeMemoTable(sandbox);
        InFolder in(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(sandbox.dialogs.boxes[0].text,
                 QString("The memo file Ledgerly.dbt is missing; memo fields are shown empty."));
        QCOMPARE(sandbox.dialogs.boxes[0].title, QString("Tallyport"));
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(m.data(m.index(0, 4), Qt::DisplayRole).toString(), QString());
        // Scrolling away and back, then saving, goes over the memo fields again; the box count
        // after it must still be 1.
        w.DBGrid1->setTopRow(2);
        w.DBGrid1->setTopRow(0);
        w.cmdSave->click();
        QCOMPARE(sandbox.dialogs.boxes.size(), 1);
        const QList<QByteArray> lines = fileBytes("ledgerly.txt").split('\n');
        QCOMPARE(lines.value(1), QByteArray("\"A-1\",\"Lamp\",12.50,2.00,,\r"));
    }

    void lyingBlocksAndLengthsReadOnlyWhatTheFileHolds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("text");
        const QByteArray iv = memoFile(true, 512, "abc", "def");
        QByteArray longer = iv;
        // Block 1's length lies four bytes into the block. With the largest value there, the text
        // expected is all the file still holds after the block header: 2560 - 520 = 2040 bytes.
        longer.replace(512 + 4, 4, le32(0xFFFFFFFF));
        QByteArray shorter = iv;
        // A length of 3 is less than the eight header bytes it should include, so no text is left.
        shorter.replace(512 + 4, 4, le32(3));
        QByteArray unended = memoFile(false, 512, "abc", "def");
        // Cutting at 1536 bytes keeps blocks 0 to 2, so the appended text starts block 3 and ends
        // with the file instead of an end mark.
        unended.truncate(3 * 512);
        unended += "xyzxy";
        QTest::newRow("block 0 is the header") << iv << QByteArray("         0") << QByteArray();
        QTest::newRow("block past the end") << iv << QByteArray("        99") << QByteArray();
        QTest::newRow("huge block number") << iv << QByteArray("9999999999") << QByteArray();
        QTest::newRow("not a number") << iv << QByteArray("     1x   ") << QByteArray();
        QTest::newRow("length past the end")
            << longer << QByteArray("         1") << longer.mid(512 + 8);
        QTest::newRow("length below the block header")
            << shorter << QByteArray("1") << QByteArray();
        QTest::newRow("no end mark") << unended << QByteArray("3") << QByteArray("xyzxy");
        QTest::newRow("IV layout") << iv << QByteArray("         3") << QByteArray("def");
    }
    void lyingBlocksAndLengthsReadOnlyWhatTheFileHolds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, text);
        TestSandbox sandbox;
        sandbox.writeFile("t.dbt", file);
        const auto memo = MemoFile::open(sandbox.path("t.dbt"));
        QVERIFY(memo);
        QCOMPARE(memo->text(field), text);
    }
};

QTEST_MAIN(MemoFieldTest)
#include "MemoFieldTest.moc"
