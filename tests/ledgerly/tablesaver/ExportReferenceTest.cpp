// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/TableRecordSet.h"
#include "ledgerly/tablesaver/TableSaver.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/FileSandbox.h"

#include <QSet>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// Text of every length up to the field's, with quotes and non-ASCII letters
// at every place, so each position of the export's eight-byte steps is met.
QString generatedText(int i)
{
    // 23 characters. As 23 is prime, each of the strides 1 to 5 used below goes through all of
    // them before it repeats.
    const QString alphabet = QStringLiteral("abcdefgh\"ij\u00e9kl\u20acmnop qrs");
    QString text;
    // Lengths run from 0 to 30, the width of the TEXT field.
    const int length = i % 31;
    // The start moves by 7 with each i and the stride is i % 5 + 1. For i = 8 the start is 56 % 23
    // = 10 and the stride 4, so the eight characters are taken from places 10, 14, 18, 22, 3, 7,
    // 11 and 15.
    for (int k = 0; k < length; ++k)
        text += alphabet[(i * 7 + k * (i % 5 + 1)) % alphabet.size()];
    // In the stored field a blank at the end cannot be told from padding, so the export drops it;
    // a text that kept one would never match. A text may become empty here, which ends the loop.
    while (text.endsWith(u' ')) // the padding of a text field
        text.chop(1);
    return text;
}

// Quotes inside the text are doubled, so a"b becomes "a""b". The copy is needed because replace()
// changes the string it is called on.
QByteArray quoted(const QString &text)
{
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")).toUtf8() + '"';
}

// Exports the table at path as text (format 20) to output; why not, when
// that does not work.
QString exportAsText(const QString &path, const QString &output)
{
    // An empty result means success, so a table that fails to open without giving a reason still
    // needs a text of its own.
    auto opened = DbfTable::open(path, false);
    if (!opened.table)
        return opened.error.isEmpty() ? QStringLiteral("not opened") : opened.error;
    // The record set works on the opened table, which therefore has to stay alive until Export()
    // has returned.
    TableRecordSet records(*opened.table, QStringLiteral("Ledgerly"));
    tablesaver::TableSaver saver;
    saver.setSourceRecords(&records);
    saver.setOutputFile(output);
    saver.setOutputFormat(20);
    const std::optional<tablesaver::ComError> failed = saver.Export();
    return failed ? failed->description : QString();
}

} // namespace

// The export of a generated table against its bytes written out here value
// by value, independently of the exporter.
class ExportReferenceTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row is added to the table and, unless deleted, to the expected bytes in the same pass.
    // The number of rows lets text lengths, missing values and deletions meet in many
    // combinations.
    void textExportOfAGeneratedTableIsByteForByteTheReference()
    {
        FileSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        const QList<FixtureField> fields{{"CODE", 'C', 10, 0},  {"TEXT", 'C', 30, 0},
                                         {"PRICE", 'N', 10, 2}, {"QTY", 'N', 6, 0},
                                         {"SOLD", 'D', 8, 0},   {"PAID", 'L', 1, 0}};
        QList<FixtureRow> rows;
        QByteArray expected = "\"CODE\",\"TEXT\",\"PRICE\",\"QTY\",\"SOLD\",\"PAID\"\r\n";
        for (int i = 0; i < 3000; ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString text = generatedText(i);
            // With i below 3000 the prices run from -100.00 to -70.01, so every one of them is
            // negative and has to keep two decimals.
            const double price = (i % 50000) / 100.0 - 100;
            // The days reach into March 2008 and so include the leap days of 2000, 2004 and 2008.
            const QDate sold = QDate(2000, 1, 1).addDays(i);
            // An empty text is stored as a missing value. Every eleventh row has no price and
            // every thirteenth is deleted, beginning with row 0.
            FixtureRow row{{code, text.isEmpty() ? QVariant() : QVariant(text),
                            i % 11 ? QVariant(price) : QVariant(), double(i - 1500), sold,
                            i % 2 == 0},
                           i % 13 == 0};
            rows << row;
            if (row.deleted)
                continue;
            // A missing value leaves nothing between its commas, not even quotes. Row 1 gives
            // "P0000001","h",-99.99,-1499,2000-01-02,False.
            expected += quoted(code) + ',' + (text.isEmpty() ? QByteArray() : quoted(text)) + ',' +
                        (i % 11 ? QByteArray::number(price, 'f', 2) : QByteArray()) + ',' +
                        QByteArray::number(i - 1500) + ',' + sold.toString(Qt::ISODate).toLatin1() +
                        ',' + (i % 2 == 0 ? "True" : "False") + "\r\n";
        }
        QVERIFY(writeDbf(path, fields, rows));
        QCOMPARE(exportAsText(path, sandbox.path("ledgerly.txt")), QString());
        const QByteArray written = fileBytes(sandbox.path("ledgerly.txt"));
        const QList<QByteArray> writtenLines = written.split('\n');
        const QList<QByteArray> expectedLines = expected.split('\n');
        // Comparing line by line first makes a failure show the first differing line instead of
        // the start of the whole text.
        for (qsizetype i = 0; i < std::min(writtenLines.size(), expectedLines.size()); ++i)
            QCOMPARE(writtenLines[i], expectedLines[i]);
        // The loop stops at the shorter of the two lists, so only this comparison notices missing
        // or additional lines at the end.
        QCOMPARE(written, expected);
    }

    // A table read in several chunks, with deleted records at the chunks'
    // ends and starts: every live record once, in order.
    void everyLiveRecordOfALargeTableIsWrittenOnce()
    {
        FileSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        // 201-byte records: the table's flags are read 8192 records at a time.
        const QList<FixtureField> fields{{"CODE", 'C', 10, 0}, {"FILL", 'C', 190, 0}};
        // 8191 and 8192 are the last record of the first chunk and the first of the second; 16383
        // and 16384 are the same for the next border. 0 and 19999 are the ends of the table.
        const QSet<int> deleted{0, 8191, 8192, 8193, 16383, 16384, 19999};
        QList<FixtureRow> rows;
        QByteArray expected = "\"CODE\",\"FILL\"\r\n";
        for (int i = 0; i < 20000; ++i) {
            const QString code = QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0'));
            // One more deleted record in each thousand puts gaps inside the chunks too. Together
            // 26 records are deleted, as 19999 meets both conditions, and 19974 are written.
            const bool gone = deleted.contains(i) || i % 1000 == 999;
            // The filling is 1 to 190 characters long, so the lines differ in length and the
            // longest text leaves no padding in its field.
            rows << FixtureRow{{code, QString(i % 190 + 1, QLatin1Char('x'))}, gone};
            if (!gone)
                expected +=
                    quoted(code) + ',' + quoted(QString(i % 190 + 1, QLatin1Char('x'))) + "\r\n";
        }
        QVERIFY(writeDbf(path, fields, rows));
        QCOMPARE(exportAsText(path, sandbox.path("ledgerly.txt")), QString());
        QCOMPARE(fileBytes(sandbox.path("ledgerly.txt")), expected);
    }

    // Padding as other writers leave it (blanks, NULs, both mixed, on either
    // side of a number), on both sides of the export's eight-byte steps.
    void storedPaddingIsTrimmed_data()
    {
        QTest::addColumn<char>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        // The size is given because the literals contain NULs, at which a QByteArray made from the
        // bare pointer would end.
        const auto bytes = [](const char *text, int size) { return QByteArray(text, size); };
        QTest::newRow("text NUL padded")
            << 'C' << 12 << 0 << bytes("abc\0\0\0\0\0\0\0\0\0", 12) << QByteArray("\"abc\"");
        // The blank between b and c belongs to the text and stays. The literal's own closing NUL
        // is the thirteenth byte.
        QTest::newRow("text padded by blanks and NULs")
            << 'C' << 13 << 0 << bytes("ab c \0 \0  \0 ", 13) << QByteArray("\"ab c\"");
        // There is no padding to stop at: the text must end with the field and not run into what
        // follows it.
        QTest::newRow("text filling its field")
            << 'C' << 9 << 0 << QByteArray("abcdefghi") << QByteArray("\"abcdefghi\"");
        // The last eight of the 17 bytes are all blanks, so the search for the end of the text has
        // to go on into the bytes before them.
        QTest::newRow("text ending just before the last eight bytes")
            << 'C' << 17 << 0 << QByteArray("abcdefghi        ") << QByteArray("\"abcdefghi\"");
        // A field of padding alone is a missing value and is written without quotes.
        QTest::newRow("padding only")
            << 'C' << 11 << 0 << bytes(" \0 \0       ", 11) << QByteArray();
        // The whole field is shorter than one step of eight bytes.
        QTest::newRow("text in a field narrower than eight")
            << 'C' << 5 << 0 << bytes("ab\0  ", 5) << QByteArray("\"ab\"");
        // Text loses padding only at its end, while the numbers below lose it on both sides.
        QTest::newRow("leading blanks of text are kept")
            << 'C' << 10 << 0 << QByteArray("   abc    ") << QByteArray("\"   abc\"");
        // 0xA0 is a no-break space and part of the text; it must not be trimmed as if it were a
        // blank.
        QTest::newRow("bytes beyond ASCII next to padding")
            << 'C' << 10 << 0 << QByteArray("\x80\xA0        ") << QByteArray("\"\u20ac\u00a0\"");
        QTest::newRow("number NUL padded on both sides")
            << 'N' << 12 << 2 << bytes("\0\0  12.50\0\0\0", 12) << QByteArray("12.50");
        // The only digit is the tenth byte, behind a full step of eight blanks.
        QTest::newRow("number after nine blanks")
            << 'N' << 10 << 0 << QByteArray("         5") << QByteArray("5");
        QTest::newRow("number after blanks and NULs")
            << 'N' << 10 << 0 << bytes(" \0 \0 \0 -42", 10) << QByteArray("-42");
        // A number without digits is a missing value, not 0.
        QTest::newRow("number of padding only")
            << 'N' << 9 << 2 << QByteArray("         ") << QByteArray();
    }
    void storedPaddingIsTrimmed()
    {
        QFETCH(char, type);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        // The patch must cover the field exactly. A shorter one would leave some of the fixture's
        // own padding, and a longer one would write past the record.
        QCOMPARE(stored.size(), width);
        FileSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        // The field is written empty first and then overwritten in the file, so the padding under
        // test does not depend on how the fixture writer pads.
        QVERIFY(writeDbf(path, {{"V", type, width, decimals}}, {FixtureRow{{QVariant()}}}));
        // After the header, the one field's descriptor, its end mark and the deletion flag.
        QVERIFY(patchFile(path, 32 + 32 + 1 + 1, stored));
        QCOMPARE(exportAsText(path, sandbox.path("ledgerly.txt")), QString());
        QCOMPARE(fileBytes(sandbox.path("ledgerly.txt")), "\"V\"\r\n" + expected + "\r\n");
    }
};

QTEST_GUILESS_MAIN(ExportReferenceTest)
#include "ExportReferenceTest.moc"
