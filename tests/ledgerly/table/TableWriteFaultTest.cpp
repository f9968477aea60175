// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/SharedTableWriter.h"
#include "ledgerly/table/TableFile.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/ledgerly/fixture/SmallFileSystem.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ResultText.h"
#include "tests/support/TestSandbox.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace ledgerly;
using namespace inkhold::test;
using platform::Result;

namespace {

// 43 records of 89 bytes after a 225-byte header and the end mark make 4053
// bytes: a new record no longer fits the file's last 4 KiB page, so on a full
// disk the append fails part way, after its first bytes were written.
constexpr int kRecords = 43;
constexpr qint64 kHeader = 225;
constexpr qint64 kRecordLength = 89;
// Works out to 225 + 42 x 89 = 3963, the offset of the last record's deletion flag. Edits and
// deletions in this test act on that record.
constexpr qint64 kLastRecord = kHeader + (kRecords - 1) * kRecordLength;
constexpr qint64 kTableSize = kHeader + kRecords * kRecordLength + 1;

bool writeTable(const QString &path)
{
    // The rows differ only in their code, A-0 to A-42. Two tables written by this function can
    // therefore be compared byte for byte after the same change.
    QList<FixtureRow> rows;
    for (int i = 0; i < kRecords; ++i)
        rows.append({{QString("A-%1").arg(i), QString("Lamp"), 12.5, 2.0, QString(), QString()}});
    return writeDbf(path, ledgerlyFields(), rows);
}

enum class Change { Add, Edit, Delete };
enum class Fault { FullDisk, SizeLimitAtEnd, SizeLimitInLastRecord, SizeLimitAtStart };

// Edit and Delete go to the last record, index 42, because the size limits are placed around its
// bytes. Column 1 is the text that writeTable() sets to "Lamp", so an edit is told from the old
// state by its value.
Result apply(DbfTable &table, Change change)
{
    switch (change) {
    case Change::Add:
        return table.appendRow(1, QString("Oak desk"));
    case Change::Edit:
        return table.setValue(kRecords - 1, 1, QString("Oak desk"));
    case Change::Delete:
        return table.deleteRow(kRecords - 1);
    }
    return {};
}

// The header, without reading the rest of a huge file.
QByteArray headOf(const QString &path)
{
    // 65 bytes are the 32-byte file header, one 32-byte field descriptor and the end mark of the
    // descriptors, which is the whole header of a table with a single field.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(65) : QByteArray();
}

} // namespace

// QTest keeps the values of a data column by their meta type. The macro specialises a template of
// Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Fault)

class TableWriteFaultTest : public QObject
{
    Q_OBJECT
private slots:
    void aChangeThatCannotBeWrittenLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("error"); // empty: the change fits and is written
        // Both texts end in the system's own message, so a row also checks that the cause of the
        // failure reaches the caller.
        const QString full = "The change could not be written to the table: No space left on "
                             "device";
        const QString tooLarge = "The change could not be written to the table: File too large";
        // Records are changed in place, so a full disk still takes edits and
        // deletions; only an added record needs a new block.
        QTest::newRow("add, full disk") << Change::Add << Fault::FullDisk << full;
        QTest::newRow("edit, full disk") << Change::Edit << Fault::FullDisk << QString();
        QTest::newRow("delete, full disk") << Change::Delete << Fault::FullDisk << QString();
        QTest::newRow("add, limit at the end") << Change::Add << Fault::SizeLimitAtEnd << tooLarge;
        QTest::newRow("edit, limit at the end")
            << Change::Edit << Fault::SizeLimitAtEnd << QString();
        QTest::newRow("add, limit in the field")
            << Change::Add << Fault::SizeLimitInLastRecord << tooLarge;
        QTest::newRow("edit, limit in the field")
            << Change::Edit << Fault::SizeLimitInLastRecord << tooLarge;
        // The deletion flag at byte 3963 lies below this limit of 3976, so the deletion goes
        // through where the edit of the same record does not.
        QTest::newRow("delete, limit in the field")
            << Change::Delete << Fault::SizeLimitInLastRecord << QString();
        // Only a limit below byte 3963 can stop a deletion, hence a row of its own.
        QTest::newRow("delete, limit at the start")
            << Change::Delete << Fault::SizeLimitAtStart << tooLarge;
    }
    // The change is first made to a table with room, which gives the reference bytes. Then an
    // equal table is opened, the fault is set, and the change is tried again: it must either give
    // the reference bytes or leave the old ones.
    void aChangeThatCannotBeWrittenLeavesTheFileAsItWas()
    {
        QFETCH(Change, change);
        QFETCH(Fault, fault);
        QFETCH(QString, error);
        TestSandbox sandbox;

        // What the change gives on a disk with room.
        const QString roomy = sandbox.path("roomy/Ledgerly.dbf");
        QDir().mkpath(sandbox.path("roomy"));
        QVERIFY(writeTable(roomy));
        // The limits are computed from the constants above. If the fixture's layout changed, they
        // would fall on other bytes and the rows would no longer test what their names say.
        QCOMPARE(fileBytes(roomy).size(), kTableSize);
        {
            // The block closes this table before its bytes are read as the reference.
            auto opened = DbfTable::open(roomy, false);
            QCOMPARE(apply(*opened.table, change), Result());
        }
        const QByteArray changed = fileBytes(roomy);

        // Declared before the opened table, so it is destroyed after it: the table's file is
        // closed before the small file system goes away.
        std::unique_ptr<SmallFileSystem> disk;
        QString path = sandbox.path("Ledgerly.dbf");
        if (fault == Fault::FullDisk) {
            disk = std::make_unique<SmallFileSystem>(sandbox.path("disk"), 64);
            if (!disk->mounted())
                QSKIP("This process may not mount a small file system here.");
            path = disk->path("Ledgerly.dbf");
        }
        QVERIFY(writeTable(path));
        const QByteArray before = fileBytes(path);
        // Opened while writing still works, so the fault meets the change alone and not the
        // opening.
        auto opened = DbfTable::open(path, false);
        QVERIFY2(opened.table, qPrintable(opened.error));
        DbfTable &table = *opened.table;
        {
            // Lives only in this block. The limit is lifted at its end, and the second attempt
            // further down depends on that.
            std::unique_ptr<DiskFull> limit;
            switch (fault) {
            case Fault::FullDisk:
                // Filled only now, since the table itself had to fit first.
                QVERIFY(disk->fill());
                break;
            case Fault::SizeLimitAtEnd:
                limit = std::make_unique<DiskFull>(kTableSize);
                break;
            // The limit is byte 3963 + 11 + 2 = 3976; column 1 starts 11 bytes into the record.
            case Fault::SizeLimitInLastRecord:
                // Two bytes into the description: an edit's first bytes land.
                limit = std::make_unique<DiskFull>(kLastRecord + 11 + 2);
                break;
            case Fault::SizeLimitAtStart:
                limit = std::make_unique<DiskFull>(8);
                break;
            }
            const Result result = apply(table, change);
            QCOMPARE(result.text(), error);
        }
        if (error.isEmpty()) {
            QCOMPARE(fileBytes(path), changed);
            return;
        }
        QCOMPARE(fileBytes(path), before);
        // The open table must agree with the restored file: a row count of 44 or the new text here
        // would mean that it kept a change the file does not hold.
        QCOMPARE(table.rowCount(), kRecords);
        QCOMPARE(table.value(kRecords - 1, 1), QVariant("Lamp"));

        // Once there is room again the same change goes through.
        if (disk)
            disk->freeSpace();
        // The same table object is used, without opening it anew, so a failed write must not leave
        // it unusable.
        QCOMPARE(apply(table, change), Result());
        QCOMPARE(fileBytes(path), changed);
        // Closes the table first, so that the next opening reads what is in the file.
        opened.table.reset();
        auto again = DbfTable::open(path, false);
        QVERIFY2(again.table && again.warning.isEmpty(), qPrintable(again.error + again.warning));
        // An addition gives 44 rows and a deletion 42, as deleted records are not counted; an edit
        // keeps 43.
        QCOMPARE(again.table->rowCount(), change == Change::Add      ? kRecords + 1
                                          : change == Change::Delete ? kRecords - 1
                                                                     : kRecords);
    }

    // The header counts records in four bytes: one more would wrap the count
    // to nothing.
    void aTableThatCountsAllItCanTakesNoMoreRecords()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        // One field of one character makes records of two bytes, the deletion flag and the text,
        // after a header of 65 bytes.
        QVERIFY(writeDbf(path, {{"N", 'C', 1, 0}}, {}));
        QVERIFY(patchFile(path, 4, QByteArray("\xFF\xFF\xFF\xFF", 4)));
        // The size has to match the patched count: 65 + 4294967295 x 2 = 8589934655 bytes.
        QVERIFY(QFile::resize(path, 65 + 0xFFFFFFFFll * 2)); // sparse
        const QByteArray before = headOf(path);
        auto file = TableFile::open(path, true);
        QVERIFY2(!file.failed(), qPrintable(file.text()));
        SharedTableWriter writer(*file.value(), 65, 2);
        // The record is a blank deletion flag followed by the one character of the field N.
        const SharedTableWriter::Outcome outcome = writer.append(0xFFFFFFFFll, " x");
        QCOMPARE(outcome.refused,
                 Result::failure("The table holds as many records as a dBASE table can."));
        QCOMPARE(headOf(path), before);
        // A refused record must not have been put behind the last one either, which the header
        // alone would not show.
        QCOMPARE(QFileInfo(path).size(), 65 + 0xFFFFFFFFll * 2);
    }
};

QTEST_GUILESS_MAIN(TableWriteFaultTest)
#include "TableWriteFaultTest.moc"
