// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/table/NullValue.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ResultText.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QTest>

#include <unistd.h>

using namespace ledgerly;
using namespace inkhold::test;
using platform::Result;

namespace {

// One field of each type the tests need. They address fields by position, so a new one belongs at
// the end: 1 is the whole number, 2 the price, 4 the date, 5 the logical and 6 the memo.
QList<FixtureField> mixedFields()
{
    return {{"NAME", 'C', 12, 0}, {"QTY", 'N', 5, 0},  {"PRICE", 'N', 9, 2}, {"RATE", 'F', 8, 3},
            {"SOLD", 'D', 8, 0},  {"PAID", 'L', 1, 0}, {"NOTES", 'M', 10, 0}};
}

// The second record is flagged deleted, so table rows and file records part ways after the first:
// row 1 is record 2, which is all nulls, and row 2 is record 3. Tests that use both numberings
// rely on this.
QList<FixtureRow> mixedRows()
{
    return {
        {{QString("  Lamp"), 3.0, 12.5, 0.125, QDate(2024, 2, 29), true, QString("17")}},
        {{QString("gone"), 1.0, 1.0, 1.0, QDate(2000, 1, 1), false, QString()}, true},
        {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
        {{QString("Caf\u00e9 \"x\""), -42.0, -0.5, 2.0, QDate(1999, 12, 31), false, QString()}},
    };
}

} // namespace

// Checks the table class against real files: what it reads, what it writes and what it refuses.
// Tests of writing read the file back through readDbf or compare its bytes, so they do not depend
// on the table's own view of it.
class DbfTableTest : public QObject
{
    Q_OBJECT
private slots:
    void readsFieldsValuesAndHidesDeletedRecords()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, mixedFields(), mixedRows()));
        // The second argument asks for a read-only table; false lets it be changed if the file
        // allows it.
        auto opened = DbfTable::open(path, false);
        QVERIFY2(opened.table, qPrintable(opened.error));
        DbfTable &t = *opened.table;
        // A missing memo file is no damage to the table: it is reported in the notice, and the
        // warning stays empty.
        QVERIFY(opened.warning.isEmpty());

        QCOMPARE(t.fields().size(), 7);
        const FieldInfo &price = t.fields()[2];
        QCOMPARE(price.name, QString("PRICE"));
        QCOMPARE(price.type, FieldType::Number);
        QCOMPARE(price.width, 9);
        QCOMPARE(price.decimals, 2);
        QCOMPARE(t.fields()[6].type, FieldType::Raw);
        // Field names are found whatever their case.
        QCOMPARE(t.fieldIndex(u"sold"), 4);

        QCOMPARE(t.rowCount(), 3);                            // the deleted record is hidden
        QCOMPARE(t.value(0, 0), QVariant(QString("  Lamp"))); // leading blanks are data
        // A numeric field without decimals gives a whole number; one with decimals, like PRICE
        // below, gives a double.
        QCOMPARE(t.value(0, 1), QVariant(qint64(3)));
        QCOMPARE(t.value(0, 2), QVariant(12.5));
        QCOMPARE(t.value(0, 3), QVariant(0.125));
        QCOMPARE(t.value(0, 4), QVariant(QDate(2024, 2, 29)));
        QCOMPARE(t.value(0, 5), QVariant(true));
        // A memo field shows its text, not its block number; without a memo
        // file beside the table it is empty, and the opening says so.
        QVERIFY(isNullValue(t.value(0, 6)));
        QCOMPARE(opened.notice,
                 QString("The memo file Ledgerly.dbt is missing; memo fields are shown empty."));
        // Row 1 is the record written with nulls. Each type must give a null value for it and not
        // a zero, a false or an empty text.
        for (int f = 0; f < 7; ++f)
            QVERIFY2(isNullValue(t.value(1, f)), qPrintable(QString::number(f)));
        // Row 2 is the fourth record of the file, since the deleted one is passed over.
        QCOMPARE(t.value(2, 0), QVariant(QString("Caf\u00e9 \"x\"")));
        QCOMPARE(t.value(2, 1), QVariant(qint64(-42)));
        QCOMPARE(t.value(2, 2), QVariant(-0.5));
    }

    void decodesThroughTheCodePageByte_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("expected");
        // The bytes 0x82 0xE9 in each code page.
        QTest::newRow("Windows ANSI") << 0x57 << QString("\u201A\u00E9");
        // Both a zero and a byte the table does not know fall back to Windows ANSI, so their
        // expected text is the same as in the row above.
        QTest::newRow("no byte") << 0x00 << QString("\u201A\u00E9");
        QTest::newRow("unknown byte") << 0x7F << QString("\u201A\u00E9");
        QTest::newRow("DOS 437") << 0x01 << QString("\u00E9\u0398");
        QTest::newRow("DOS 850") << 0x02 << QString("\u00E9\u00DA");
    }
    void decodesThroughTheCodePageByte()
    {
        QFETCH(int, driver);
        QFETCH(QString, expected);
        TestSandbox sandbox;
        const QString path = sandbox.path("t.dbf");
        QVERIFY(writeDbf(path, {{"NAME", 'C', 4, 0}}, {{{QString("x")}}}, driver));
        // The offset is 32 bytes of file header, 32 for the one field descriptor, the end mark,
        // the deletion flag and the x already in the field: byte 67. The raw bytes are patched in
        // so that the fixture's own encoding plays no part.
        QVERIFY(patchFile(path, 32 + 32 + 1 + 1 + 1, "\x82\xE9"));
        auto opened = DbfTable::open(path, false);
        QVERIFY(opened.table);
        // The field is 4 wide and its last byte is still a blank, which must not appear in the
        // value.
        QCOMPARE(opened.table->value(0, 0).toString(), "x" + expected);
    }

    void findsTheTableWhateverTheCaseOfItsExtension()
    {
        TestSandbox sandbox;
        // With no such file the answer is an empty string.
        QCOMPARE(DataControl::findTableFile(sandbox.dir.path(), "Ledgerly"), QString());
        sandbox.writeFile("Ledgerly.DbF", "x");
#ifdef Q_OS_WIN
        // Windows' file systems ignore case: one file, whichever case names it.
        QCOMPARE(DataControl::findTableFile(sandbox.dir.path(), "Ledgerly").toLower(),
                 sandbox.path("Ledgerly.DbF").toLower());
#else
        // The path comes back with the spelling the file has on disk, as another one would not
        // open it on a file system that minds case.
        QCOMPARE(DataControl::findTableFile(sandbox.dir.path(), "Ledgerly"),
                 sandbox.path("Ledgerly.DbF"));
        // Now both spellings exist side by side, and the lower-case extension wins.
        sandbox.writeFile("Ledgerly.dbf", "x");
        QCOMPARE(DataControl::findTableFile(sandbox.dir.path(), "Ledgerly"),
                 sandbox.path("Ledgerly.dbf"));
#endif
    }

    void editsAppendsAndDeletesReachTheFileAtOnce()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, mixedFields(), mixedRows()));
        {
            // The inner block closes the table at its end, so the second read sees the file as it
            // is left behind.
            auto opened = DbfTable::open(path, false);
            DbfTable &t = *opened.table;
            QCOMPARE(t.setValue(0, 0, QString("Desk")), Result());
            // Row 2 is record 3 in the file. The values are given as text, as an editor hands them
            // over, and are converted to the type of the field.
            QCOMPARE(t.setValue(2, 2, QString("7.26")), Result());
            QCOMPARE(t.setValue(2, 4, QString("2025-03-01")), Result());
            QCOMPARE(t.setValue(2, 5, QString("true")), Result());
            // A new record starts with the one value given; its other fields are blank and read
            // back as null.
            QCOMPARE(t.appendRow(0, QString("New")), Result());
            QCOMPARE(t.rowCount(), 4);
            // Row 1 is record 2. Once it is flagged, the record behind it moves up from row 2 to
            // row 1, as the next checks show.
            QCOMPARE(t.deleteRow(1), Result());
            QCOMPARE(t.rowCount(), 3);
            QCOMPARE(t.value(1, 0), QVariant(QString("Caf\u00e9 \"x\"")));
            // Already on disk while the table is still open.
            const ReadBack now = readDbf(path);
            // The fixture's 4 records and the new one; the two deleted ones are still counted in
            // the file.
            QCOMPARE(now.records, 5);
            QCOMPARE(now.values[0][0], QString("Desk"));
        }
        const ReadBack back = readDbf(path);
        QCOMPARE(back.records, 5);
        // Record 1 was deleted in the fixture and record 2 here.
        QCOMPARE(back.deleted, (QList<bool>{false, true, true, false, false}));
        QCOMPARE(back.values[3][2], QString("7.26"));
        // Dates are stored as eight digits without separators, and a logical as a single letter.
        QCOMPARE(back.values[3][4], QString("20250301"));
        QCOMPARE(back.values[3][5], QString("T"));
        QCOMPARE(back.values[4][0], QString("New"));
        QCOMPARE(back.values[4][1], QString("<null>"));
        // The end mark must follow the last record again after the append, which was written over
        // the old one.
        QCOMPARE(fileBytes(path).back(), '\x1A');
    }

    void refusesValuesThatDoNotFit_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        // The value is 13 characters long and the field 12 wide, so this is the shortest text that
        // must fail. It is refused, not cut.
        QTest::newRow("text too long")
            << 0 << QVariant("thirteen char")
            << "The text is too long for field NAME, which holds at most 12 characters.";
        QTest::newRow("character outside the code page")
            << 0 << QVariant("\u4E2D")
            << "Field NAME cannot hold the character \"\u4E2D\" in this table.";
        QTest::newRow("not a number") << 2 << QVariant("cheap") << "Field PRICE needs a number.";
        QTest::newRow("number too wide") << 1 << QVariant("123456")
                                         << "The number 123456 does not fit field QTY, which holds "
                                            "5 characters with 0 decimals.";
        // Three decimals against the field's two: the number is refused rather than rounded.
        QTest::newRow("more decimals than the field")
            << 2 << QVariant("7.257")
            << "The number 7.257 has more decimals than field PRICE holds (2).";
        // 2023 was no leap year. The fixture holds 2024-02-29, which is a valid date.
        QTest::newRow("impossible date")
            << 4 << QVariant("2023-02-29") << "Field SOLD needs a date such as 2024-12-31.";
        QTest::newRow("not a logical")
            << 5 << QVariant("maybe") << "Field PAID needs True or False.";
        // The text would fit the field's 10 characters; it is refused because of the field's type.
        QTest::newRow("memo") << 6 << QVariant("12") << "Field NOTES cannot be changed here.";
    }
    void refusesValuesThatDoNotFit()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, mixedFields(), mixedRows()));
        const QByteArray before = fileBytes(path);
        auto opened = DbfTable::open(path, false);
        const QVariant old = opened.table->value(0, field);
        // The same value goes through both ways of writing. The append must fail before a record
        // is added, or the row count and the bytes below would differ.
        QCOMPARE(opened.table->setValue(0, field, value), Result::failure(message));
        QCOMPARE(opened.table->appendRow(field, value), Result::failure(message));
        QCOMPARE(opened.table->value(0, field), old);
        QCOMPARE(opened.table->rowCount(), 3);
        // Closes the table before the bytes are compared, so that anything written on closing
        // would be noticed as well.
        opened.table.reset();
        QCOMPARE(fileBytes(path), before);
    }

    // Rows map to records past many deleted records and cache blocks.
    void rowsSkipDeletedRecordsAcrossBlocks()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("big.dbf");
        QList<FixtureRow> rows;
        // Every seventh record is deleted, starting with record 0: 429 of the 3000, which leaves
        // 2571 rows.
        for (int i = 0; i < 3000; ++i)
            rows.append({{double(i)}, i % 7 == 0});
        QVERIFY(writeDbf(path, {{"N", 'N', 6, 0}}, rows));
        auto opened = DbfTable::open(path, false);
        DbfTable &t = *opened.table;
        QList<int> live;
        for (int i = 0; i < 3000; ++i) {
            if (i % 7 != 0)
                live.append(i);
        }
        QCOMPARE(t.rowCount(), live.size());
        // The rows are picked around gaps. Row 5 is record 6 and row 6 is record 8; row 437 is
        // record 510 and row 438 is record 512, as 511 is 7 x 73. The last row checks the far end.
        for (int row : {0, 1, 5, 6, 437, 438, 439, 1200, int(live.size()) - 1})
            QCOMPARE(t.value(row, 0).toLongLong(), live[row]);
        // Row 500 is record 584. Once it is gone, row 499 stays as it was and row 500 becomes
        // record 585, so any stored mapping from rows to records has to be corrected from there
        // on.
        QCOMPARE(t.deleteRow(500), Result());
        live.removeAt(500);
        for (int row : {499, 500, 501, 2000})
            QCOMPARE(t.value(row, 0).toLongLong(), live[row]);
        QCOMPARE(t.value(t.rowCount() - 1, 0).toLongLong(), live.back());
    }

    void damagedFilesOpenSafelyAndStayUntouched_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QByteArray>("patch");
        // A size of -1 leaves the file at its full length, and an empty patch leaves its bytes
        // alone.
        QTest::addColumn<qint64>("truncateTo");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("rows");
        const QString none;
        QTest::newRow("a few bytes") << qint64(0) << QByteArray() << qint64(7)
                                     << "The file is too short to be a dBASE table." << none << 0;
        // The size is given because the bytes are zeros, at which a plain C string would end. The
        // header numbers patched here are stored with the low byte first.
        QTest::newRow("record length zero")
            << qint64(10) << QByteArray("\0\0", 2) << qint64(-1)
            << "The header gives a record length of 0 bytes." << none << 0;
        // One byte is just enough for the deletion flag and leaves no room for a field.
        QTest::newRow("record length one")
            << qint64(10) << QByteArray("\x01\0", 2) << qint64(-1)
            << "The header gives a record length of 1 byte." << none << 0;
        // Byte 64 is the end mark of the field list. A line feed there is accepted in place of the
        // carriage return, without a warning.
        QTest::newRow("field list ending in a line feed")
            << qint64(64) << QByteArray("\x0A") << qint64(-1) << none << none << 3;
        // The header count sits at offset 4. Here it is lower than what the file holds, and the
        // header is followed: 2 rows, the last of them b.
        QTest::newRow("fewer records claimed than held")
            << qint64(4) << QByteArray("\x02\0\0\0", 4) << qint64(-1) << none
            << "The header lists 2 records, but the file holds 3 complete ones; the 2 listed are "
               "shown, and no record can be added."
            << 2;
        // The bytes FF 7F are 0x7FFF, or 32767.
        QTest::newRow("header longer than the file")
            << qint64(8) << QByteArray("\xFF\x7F", 2) << qint64(-1)
            << "The header gives a header length of 32767 bytes, which the file of 165 bytes "
               "cannot hold."
            << none << 0;
        QTest::newRow("descriptors without terminator")
            << qint64(64) << QByteArray("X") << qint64(-1)
            << "The list of fields in the header has no end mark." << none << 0;
        // The bytes 10 27 are 0x2710, or 10000. Here the file is followed, not the header, so 3
        // rows remain.
        QTest::newRow("more records claimed than held")
            << qint64(4) << QByteArray("\x10\x27\0\0", 4) << qint64(-1) << none
            << "The header lists 10000 records, but the file holds only 3 complete ones; those "
               "are shown."
            << 3;
        // The file shrinks from 165 to 159 bytes. The third record starts at byte 131, so 28 of
        // its 33 bytes are left, and it is not shown.
        QTest::newRow("last record cut short")
            << qint64(0) << QByteArray() << qint64(65 + 3 * 33 - 5) << none
            << "The header lists 3 records, but the file holds only 2 complete ones; those are "
               "shown."
            << 2;
        // The field takes 32 bytes and the deletion flag one.
        QTest::newRow("fields wider than the record")
            << qint64(10) << QByteArray("\x05\0", 2) << qint64(-1)
            << "The fields need 33 bytes a record, but the header gives 5." << none << 0;
    }
    void damagedFilesOpenSafelyAndStayUntouched()
    {
        QFETCH(qint64, offset);
        QFETCH(QByteArray, patch);
        QFETCH(qint64, truncateTo);
        QFETCH(QString, error);
        QFETCH(QString, warning);
        QFETCH(int, rows);
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, {{"NAME", 'C', 32, 0}},
                         {{{QString("a")}}, {{QString("b")}}, {{QString("c")}}}));
        QCOMPARE(fileBytes(path).size(), 165); // 65 header bytes, 3 x 33, end mark
        if (!patch.isEmpty())
            QVERIFY(patchFile(path, offset, patch));
        if (truncateTo >= 0)
            QVERIFY(QFile::resize(path, truncateTo));
        // Read after the damage is done, since it is the damaged file that must stay as it is.
        const QByteArray before = fileBytes(path);
        {
            auto opened = DbfTable::open(path, false);
            QCOMPARE(opened.error, error);
            QCOMPARE(opened.warning, warning);
            // An error means there is no table; a warning comes with a table that can be used.
            QCOMPARE(bool(opened.table), error.isEmpty());
            if (opened.table) {
                QCOMPARE(opened.table->rowCount(), rows);
                // The records hold a, b and c, so the last row tells whether the right ones are
                // shown: 2 rows must end in b, 3 in c.
                QCOMPARE(opened.table->value(rows - 1, 0).toString(),
                         QString(QChar(u'a' + rows - 1)));
            }
        }
        QCOMPARE(fileBytes(path), before);
    }

    // A header that counts fewer records than the file holds: a new record
    // would land on the ones it does not count.
    void undercountingTableTakesNoNewRows()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QList<FixtureRow> rows;
        for (int i = 1; i <= 12; ++i)
            rows.append({{QString("item %1").arg(i)}});
        QVERIFY(writeDbf(path, {{"NAME", 'C', 8, 0}}, rows));
        // The byte 0A makes the header count 10 of the 12 records.
        QVERIFY(patchFile(path, 4, QByteArray("\x0A\0\0\0", 4)));
        const QByteArray before = fileBytes(path);
        auto opened = DbfTable::open(path, false);
        QCOMPARE(opened.warning,
                 QString("The header lists 10 records, but the file holds 12 complete ones; the "
                         "10 listed are shown, and no record can be added."));
        QCOMPARE(opened.table->rowCount(), 10);
        // The eleventh place, where the new record would go by the header's count, already holds
        // item 11.
        QCOMPARE(opened.table->appendRow(0, QString("new")),
                 Result::failure("The file holds 12 complete records, more than the 10 "
                                 "its header counts: a new record would overwrite the "
                                 "ones after them, so it was not added."));
        QCOMPARE(fileBytes(path), before);
        // Edits of the records it counts still go through.
        QCOMPARE(opened.table->setValue(9, 0, QString("ten")), Result());
        // Row 9 is the last record the header counts. Using value() gives an empty text, and so a
        // failed comparison, if fewer records were read.
        QCOMPARE(readDbf(path).values.value(9).value(0), QString("ten"));
    }

    // A CR LF after the field list, the header's length counting only the CR:
    // read from where the records are, said at open, and never written.
    void lineEndAfterTheFieldListIsSaidAndNotWrittenOver()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, {{"NAME", 'C', 8, 0}}, {{{QString("a")}}, {{QString("b")}}}));
        QByteArray bytes = fileBytes(path);
        // The field list ends with its mark at byte 64, so the line feed goes in right behind it
        // and pushes the records from byte 65 to byte 66. The header still says 65.
        bytes.insert(65, '\x0A');
        sandbox.writeFile("Ledgerly.dbf", bytes);
        auto opened = DbfTable::open(path, false);
        QVERIFY2(opened.table, qPrintable(opened.error));
        QCOMPARE(opened.warning,
                 QString("The header gives a header length of 65 bytes, but its list of fields "
                         "ends with a line end that takes one byte more; the records are read "
                         "from byte 66, and the table is not changed."));
        QCOMPARE(opened.table->rowCount(), 2);
        // Reading from byte 65 would take the line feed for the deletion flag and shift each value
        // by one byte; whole values prove the right start.
        QCOMPARE(opened.table->value(0, 0), QVariant(QString("a")));
        QCOMPARE(opened.table->value(1, 0), QVariant(QString("b")));
        // The table was opened for writing and turned itself read-only.
        QVERIFY(opened.table->isReadOnly());
        QCOMPARE(opened.table->setValue(0, 0, QString("c")),
                 Result::failure("The table is open read-only."));
        QCOMPARE(fileBytes(path), bytes);
    }

    void cutShortTableTakesNewRowsAfterItsLastCompleteRecord()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, {{"NAME", 'C', 8, 0}}, {{{QString("a")}}, {{QString("b")}}}));
        // The header now claims 9 records while the file holds 2.
        QVERIFY(patchFile(path, 4, QByteArray("\x09\0\0\0", 4)));
        {
            auto opened = DbfTable::open(path, false);
            QCOMPARE(opened.table->rowCount(), 2);
            QCOMPARE(opened.table->appendRow(0, QString("c")), Result());
        }
        const ReadBack back = readDbf(path);
        // The new record goes into the third place, and the header's count is set to what is
        // really there: 3, and not 10.
        QCOMPARE(back.records, 3);
        QCOMPARE(back.values[2][0], QString("c"));
    }

    void readOnlyTablesRefuseChanges()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QVERIFY(writeDbf(path, {{"NAME", 'C', 8, 0}}, {{{QString("a")}}}));
        // Read-only by request, on a file that could be written.
        auto asked = DbfTable::open(path, true);
        QVERIFY(asked.table->isReadOnly());
        QCOMPARE(asked.table->setValue(0, 0, QString("b")),
                 Result::failure("The table is open read-only."));
        QCOMPARE(asked.table->deleteRow(0), Result::failure("The table is open read-only."));
        // Closed before the permissions change, so the second opening starts afresh.
        asked.table.reset();

#ifndef Q_OS_WIN
        // File modes do not stop root from writing, so the rest of the test would prove nothing.
        if (geteuid() == 0)
            QSKIP("Running as root, where a read-only file can still be written.");
#endif
        QFile::setPermissions(path, QFile::ReadOwner);
#ifdef Q_OS_WIN
        if (QFile probe(path); probe.open(QIODevice::ReadWrite))
            QSKIP("This user can still write a read-only file here (Wine running as root).");
#endif
        // Asked for writing this time: the file cannot be written, so the table opens read-only
        // instead of failing, and its values can still be read.
        auto readOnlyFile = DbfTable::open(path, false);
        QVERIFY(readOnlyFile.table);
        QVERIFY(readOnlyFile.table->isReadOnly());
        QCOMPARE(readOnlyFile.table->value(0, 0), QVariant(QString("a")));
    }
};

QTEST_MAIN(DbfTableTest)
#include "DbfTableTest.moc"
