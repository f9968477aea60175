// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/DbfTable.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/ledgerly/fixture/HandMadeDbf.h"
#include "tests/support/TestSandbox.h"

#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <bit>

using namespace ledgerly;
using namespace inkhold::test;

namespace {

// The grid's fifth column shows MISC1. One record: PRODUCTID "A", the
// other grid fields blank, and MISC1 as the case stores it.
constexpr int kMiscColumn = 4;
// Where MISC1 starts in the first record: a 32-byte header, six 32-byte field descriptors and
// their end byte make 225, then the deletion flag and the fields of 2, 1, 4 and 4 bytes bring it
// to 237. It has to change together with the field list in writeTable.
constexpr int kMiscOffset = 32 + 6 * 32 + 1 + 1 + 2 + 1 + 4 + 4;

// The nine blanks fill DESCRIPT, PRICE and SHIPPING (1 + 4 + 4), and the last one fills MISC2. The
// value in stored must be exactly width bytes long, or what follows it shifts and the offsets
// computed from kMiscOffset no longer fit.
QString writeTable(const TestSandbox &sandbox, quint8 version, char type, int width, int decimals,
                   const QByteArray &stored)
{
    return sandbox.writeFile("Ledgerly.dbf",
                             handMadeDbf(version,
                                         {{"PRODUCTID", 'C', 2},
                                          {"DESCRIPT", 'C', 1},
                                          {"PRICE", 'N', 4, 1},
                                          {"SHIPPING", 'N', 4, 1},
                                          {"MISC1", type, width, decimals},
                                          {"MISC2", 'C', 1}},
                                         {"A " + QByteArray(9, ' ') + stored + ' '}));
}

// Save's output is read back as plain "ledgerly.txt", so the sandbox has to be the current folder
// from before Save until the file has been read.
struct InFolder
{
    explicit InFolder(const QString &folder) : old(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(old); }
    QString old;
};

// What Save wrote for the first record's MISC1.
QByteArray exportedValue()
{
    // For the line "A",,,,0.1111049, the first seven characters go, then the closing comma and CR,
    // which leaves 0.1111049. This works only while the other grid fields of the record are blank
    // and Save has written a line for it.
    const QList<QByteArray> lines = fileBytes("ledgerly.txt").split('\n');
    return lines.value(1).mid(7).chopped(2); // between "\"A\",,,," and ",\r"
}

// The grid's text with the locale's marks taken out again; the exponent mark is
// the locale's too ("E" in English, "e" in the C locale).
QString unlocalized(QString text)
{
    // Group separators have to go first. German text 1.429,48 becomes 1429,48 and then 1429.48;
    // with the decimal mark replaced first, removing the full stops would take the new decimal
    // point away too.
    const QLocale locale = QLocale::system();
    return text.remove(locale.groupSeparator())
        .replace(locale.decimalPoint(), QStringLiteral("."))
        .replace(locale.negativeSign(), QStringLiteral("-"))
        .replace(locale.exponential(), QStringLiteral("e"));
}

// Gives the eight bytes of a double, either plain and low byte first, or in the dBASE 7 form,
// whose bytes sort in the order of the numbers.
QByteArray doubleBits(double number, bool sortable)
{
    quint64 bits = std::bit_cast<quint64>(number);
    if (!sortable)
        return littleEndianBytes(bits, 8);
    // A negative number has all its bits inverted, any other just its sign bit set, so negatives
    // sort below positives and among themselves in the right order. 1.5 goes from 3FF8000000000000
    // to BFF8000000000000, and -3.25 from C00A000000000000 to 3FF5FFFFFFFFFFFF.
    bits = bits >> 63 ? ~bits : bits | quint64(1) << 63;
    return bigEndianBytes(bits, 8);
}

// 2000-08-16 is Julian day 2451773.
QByteArray dateTimeBytes(qint64 ms)
{
    // The day comes first, then the milliseconds since midnight, each as four bytes with the low
    // byte first.
    return littleEndianBytes(2451773, 4) + littleEndianBytes(quint64(ms), 4);
}

// 17:21:41 is 62501 seconds after midnight, so 62501000 milliseconds.
const qint64 kAfternoon = (17 * 3600 + 21 * 60 + 41) * 1000;

} // namespace

// Each test writes a table of one record in which the case decides MISC1's type, width and bytes.
// Most then go through the window: the model's edit text is the plain form of a value, its display
// text the localized one, and Save's file the exported one. Edits and added records are also
// compared with the raw bytes at kMiscOffset, so that a mistake made alike in reading and writing
// can't hide itself.
class StoredValuesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(visibleTopLevelWindows(), QStringList()); }

    void valuesAreShownAndExportedAsStored_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<char>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("exported");
        // One text serves as both the shown and the exported value, since a number has to come out
        // the same both ways.
        const auto number = [](const char *row, char type, int width, int decimals,
                               const char *stored, const char *exported) {
            QTest::newRow(row) << 0x03 << type << width << decimals << QByteArray(stored)
                               << QString(exported) << QByteArray(exported);
        };
        // Digits beyond the declared decimals are kept, not rounded to 0.111.
        number("more decimals than declared", 'N', 12, 3, "   0.1111049", "0.1111049");
        number("long fraction", 'F', 20, 5, "    1429.48681360561", "1429.48681360561");
        // Zeros are added up to the declared 11 decimals when the result fits the width: this one
        // takes 18 of 19 characters. The next number would need 22, so it stays as stored.
        number("short of decimals", 'F', 19, 11, "      330470.010332", "330470.01033200000");
        number("short of decimals, no room for them", 'F', 19, 11, "      1623819823.81",
               "1623819823.81");
        number("left-aligned", 'N', 9, 2, "12.5     ", "12.50");
        number("leading plus", 'N', 5, 0, "   +5", "5");
        number("leading full stop", 'N', 4, 1, "  .5", "0.5");
        number("minus and full stop", 'N', 4, 1, " -.5", "-0.5");
        // This number is above the largest signed 64-bit integer, 9223372036854775807, and a
        // double would lose its last digits, so the value has to travel as text. The same goes for
        // the eighteen digits of the next row.
        number("twenty digits", 'N', 20, 0, "12345678901234567890", "12345678901234567890");
        number("eighteen significant digits", 'N', 20, 2, " 1234567890123456.78",
               "1234567890123456.78");

        const auto binary = [](const char *row, int version, char type, const QByteArray &stored,
                               const char *text) {
            // The width is taken from the bytes themselves. The cast matters because Qt Test wants
            // each value to have exactly the type its column was declared with.
            QTest::newRow(row) << version << type << int(stored.size()) << 0 << stored
                               << QString(text) << QByteArray(text);
        };
        // The low four bytes of the 64-bit -7 are F9 FF FF FF, which is also the 32-bit form.
        binary("integer", 0x30, 'I', littleEndianBytes(quint64(-7), 4), "-7");
        binary("integer 0", 0x30, 'I', QByteArray(4, '\0'), "0");
        // Autoincrement values are stored high byte first with the sign bit flipped: 5 becomes 80
        // 00 00 05.
        binary("autoincrement", 0x03, '+', bigEndianBytes(5 ^ 0x80000000u, 4), "5");
        binary("double", 0x30, 'B', doubleBits(0.1, false), "0.1");
        binary("negative double", 0x30, 'B', doubleBits(-2.5e-7, false), "-2.5e-07");
        binary("dBASE 7 double", 0x03, 'O', doubleBits(1.5, true), "1.5");
        binary("dBASE 7 negative double", 0x03, 'O', doubleBits(-3.25, true), "-3.25");
        // Currency is a whole number of ten-thousandths, so 10000 reads as 1.0000 and always shows
        // four decimals.
        binary("currency", 0x30, 'Y', littleEndianBytes(10000, 8), "1.0000");
        binary("negative currency", 0x30, 'Y', littleEndianBytes(quint64(-12345678), 8),
               "-1234.5678");
        binary("date and time", 0x30, 'T', dateTimeBytes(kAfternoon), "2000-08-16 17:21:41");
        // Milliseconds are shown only when there are some; the row above has none and ends at the
        // seconds.
        binary("date and time with milliseconds", 0x30, 'T', dateTimeBytes(kAfternoon + 310),
               "2000-08-16 17:21:41.310");
        binary("blank date and time", 0x30, 'T', QByteArray(8, '\0'), "");
        // Milliseconds since the day before 0001-01-01, as a big-endian double.
        const QByteArray timestamp = QByteArray::fromHex("42ccb20e0340df00");
        binary("timestamp", 0x03, '@', timestamp, "2000-08-16 17:21:41.310");
        QByteArray flipped = timestamp;
        // Sets the top bit of the first byte, which is the double's sign; both forms have to read
        // as the same moment.
        flipped[0] = char(flipped[0] | 0x80);
        binary("timestamp with its sign bit flipped", 0x03, '@', flipped,
               "2000-08-16 17:21:41.310");
    }
    void valuesAreShownAndExportedAsStored()
    {
        QFETCH(int, version);
        QFETCH(char, type);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QByteArray, exported);
        TestSandbox sandbox;
        writeTable(sandbox, quint8(version), type, width, decimals, stored);
        InFolder in(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        QVERIFY(sandbox.dialogs.boxes.isEmpty());
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(m.data(m.index(0, kMiscColumn), Qt::EditRole).toString(), shown);
        const QString display = m.data(m.index(0, kMiscColumn), Qt::DisplayRole).toString();
        // How the date part is displayed depends on the locale, so only the time is compared: the
        // text after the 11 characters of "2000-08-16 ". For the blank value that rest is empty
        // and any display passes, so the edit text above and the export below decide that row.
        if (type == 'T' || type == '@')
            QVERIFY2(display.endsWith(shown.mid(11)), qPrintable(display));
        else
            QCOMPARE(unlocalized(display), shown);
        w.cmdSave->click();
        QCOMPARE(exportedValue(), exported);
    }

    void editsWriteWhatIsTyped_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<char>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored"); // empty when refused
        QTest::addColumn<QString>("message");
        // A row gives either the bytes expected in the field or the message of the refusal; an
        // empty message means the edit has to be accepted.
        const auto row = [](const char *name, int version, char type, int width, int decimals,
                            const char *typed, const QByteArray &stored, const char *message) {
            QTest::newRow(name) << version << type << width << decimals << QString(typed) << stored
                                << QString(message);
        };
        row("digits kept", 0x03, 'N', 12, 7, "0.1111049", "   0.1111049", "");
        // The value is padded with zeros to the declared decimals and right-aligned in the field's
        // nine characters.
        row("decimals written out", 0x03, 'N', 9, 2, "12.5", "    12.50", "");
        row("leading plus", 0x03, 'N', 5, 0, "+5", "    5", "");
        row("nineteen digits", 0x03, 'N', 20, 0, "1234567890123456789", " 1234567890123456789", "");
        // Refused rather than rounded to 7.26: what is stored must be what was typed.
        row("more decimals than the field", 0x03, 'N', 9, 2, "7.257", {},
            "The number 7.257 has more decimals than field MISC1 holds (2).");
        // Nine characters for a field of eight; the two decimals alone would have been fine.
        row("wider than the field", 0x03, 'N', 8, 2, "123456.78", {},
            "The number 123456.78 does not fit field MISC1, which holds 8 characters with 2 "
            "decimals.");
        row("integer", 0x30, 'I', 4, 0, "-7", littleEndianBytes(quint64(-7), 4), "");
        // One more than the largest 32-bit integer.
        row("integer out of range", 0x30, 'I', 4, 0, "2147483648", {},
            "Field MISC1 needs a whole number from -2147483648 to 2147483647.");
        row("currency", 0x30, 'Y', 8, 0, "-1234.5678", littleEndianBytes(quint64(-12345678), 8),
            "");
        row("currency of five decimals", 0x30, 'Y', 8, 0, "1.00001", {},
            "The number 1.00001 has more decimals than field MISC1 holds (4).");
        row("double", 0x30, 'B', 8, 0, "0.1", doubleBits(0.1, false), "");
        row("dBASE 7 double", 0x03, 'O', 8, 0, "-3.25", doubleBits(-3.25, true), "");
        row("date and time", 0x30, 'T', 8, 0, "2000-08-16 17:21:41.310",
            dateTimeBytes(kAfternoon + 310), "");
        row("not a date and time", 0x30, 'T', 8, 0, "noon", {},
            "Field MISC1 needs a date and time such as 2024-12-31 23:59:59.");
        row("autoincrement", 0x03, '+', 4, 0, "9", {},
            "Field MISC1 is kept by the table itself and cannot be changed here.");
    }
    // An accepted edit is checked three times: as bytes in the file, in the export of the window
    // that made it, and in the export of a second window that knows only the file. A refused one
    // must leave the bytes as they were and give its reason once.
    void editsWriteWhatIsTyped()
    {
        QFETCH(int, version);
        QFETCH(char, type);
        QFETCH(int, width);
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        TestSandbox sandbox;
        // Starts the field as blanks, so the comparison after a refused edit would show even a
        // partly written value.
        const QByteArray before(width, ' ');
        const QString path = writeTable(sandbox, quint8(version), type, width, decimals, before);
        InFolder in(sandbox.dir.path());
        {
            frmSimpleExport w(sandbox.dir.path());
            TableModel &m = *w.DBGrid1->tableModel();
            QSignalSpy refused(&m, &TableModel::editRefused);
            QCOMPARE(m.setData(m.index(0, kMiscColumn), typed, Qt::EditRole), message.isEmpty());
            if (!message.isEmpty()) {
                QCOMPARE(refused.size(), 1);
                QCOMPARE(refused[0][0].toString(), message);
                QCOMPARE(fileBytes(path).mid(kMiscOffset, width), before);
                // A refused edit ends here, as there is no new value to export or read back.
                return;
            }
            // Read while the window is still open, so the edit has to be in the file once setData
            // returns.
            QCOMPARE(fileBytes(path).mid(kMiscOffset, width), stored);
            w.cmdSave->click();
        }
        // Read back by a fresh open: what was typed, in the field's plain form.
        const QByteArray exported = exportedValue();
        // Save writes to the same file name again, which is why the first export was read into a
        // variable before this window is made.
        frmSimpleExport again(sandbox.dir.path());
        again.cmdSave->click();
        QCOMPARE(exportedValue(), exported);
        // A leading plus is not stored. The export may also be longer than the typed text, as 12.5
        // comes back as 12.50, hence the comparison of the beginning only.
        const QString plainTyped = typed.startsWith('+') ? typed.mid(1) : typed;
        QVERIFY2(exported.startsWith(plainTyped.toLatin1()), exported.constData());
    }

    // Blanks in a binary field would read elsewhere as a number (0x20202020).
    void addedRecordsHoldZerosInBinaryFields_data()
    {
        QTest::addColumn<char>("type");
        QTest::addColumn<int>("width");
        QTest::newRow("integer") << 'I' << 4;
        QTest::newRow("currency") << 'Y' << 8;
        QTest::newRow("double") << 'B' << 8;
        QTest::newRow("date and time") << 'T' << 8;
    }
    void addedRecordsHoldZerosInBinaryFields()
    {
        QFETCH(char, type);
        QFETCH(int, width);
        TestSandbox sandbox;
        // The first record holds 1 rather than 0, so zeros found in the added record cannot be a
        // copy of it.
        const QString path = writeTable(sandbox, 0x30, type, width, 0, littleEndianBytes(1, width));
        InFolder in(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        TableModel &m = *w.DBGrid1->tableModel();
        QVERIFY(m.setData(m.index(1, 0), QString("B"), Qt::EditRole)); // the new row
        // Deletion flag, the four fields ahead of MISC1, MISC1 itself and MISC2. For an integer
        // that is 17 bytes, which puts the second record's MISC1 at 237 + 17 = 254.
        const int recordLength = 1 + 2 + 1 + 4 + 4 + width + 1;
        QCOMPARE(fileBytes(path).mid(kMiscOffset + recordLength, width), QByteArray(width, '\0'));
        // The same zero bytes read differently by type: no value for a date and time, four
        // decimals for currency, a plain 0 for the others.
        QCOMPARE(m.data(m.index(1, kMiscColumn), Qt::EditRole).toString(), type == 'T' ? QString()
                                                                           : type == 'Y'
                                                                               ? QString("0.0000")
                                                                               : QString("0"));
    }

    void unreadableFieldTypesAreRefusedAtOpen_data()
    {
        QTest::addColumn<char>("type");
        QTest::addColumn<QString>("shownType");
        QTest::newRow("varchar") << 'V' << "V";
        QTest::newRow("unknown letter") << 'X' << "X";
        // A type byte that can't be printed is named by its hexadecimal value, so the message
        // stays readable.
        QTest::newRow("control byte") << '\x01' << "0x01";
    }
    void unreadableFieldTypesAreRefusedAtOpen()
    {
        QFETCH(char, type);
        QFETCH(QString, shownType);
        TestSandbox sandbox;
        const QString path = writeTable(sandbox, 0x30, type, 4, 0, "abcd");
        const DbfTable::Opened opened = DbfTable::open(path, false);
        QVERIFY(!opened.table);
        QCOMPARE(opened.error, QString("Field MISC1 is of type %1, which this program cannot "
                                       "read; the table is not opened.")
                                   .arg(shownType));
    }

    void foxProMemoFilesAreRead_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("field"); // M of 10 digits or 4 binary bytes
        QTest::addColumn<QString>("memoName");
        QTest::addColumn<QByteArray>("exported");
        QTest::addColumn<QString>("notice");
        // Both forms name block 8: older tables store it as digits, Visual FoxPro as four binary
        // bytes.
        const QByteArray digits("         8");
        const QByteArray binary = littleEndianBytes(8, 4);
        QTest::newRow("FoxPro 2") << 0xF5 << digits << "Ledgerly.fpt"
                                  << QByteArray("\"caf\xC3\xA9 memo\"") << QString();
        QTest::newRow("Visual FoxPro, upper-case extension")
            << 0x30 << binary << "Ledgerly.FPT" << QByteArray("\"caf\xC3\xA9 memo\"") << QString();
        // The table's version decides which extension is looked for. A memo file of the other kind
        // beside the table is not taken in its place, and the notice names the file that was
        // expected.
        QTest::newRow("FoxPro without its memo file")
            << 0xF5 << digits << "Ledgerly.dbt" << QByteArray()
            << "The memo file Ledgerly.fpt is missing; memo fields are shown empty.";
        QTest::newRow("dBASE with only a FoxPro memo file")
            << 0x83 << digits << "Ledgerly.fpt" << QByteArray()
            << "The memo file Ledgerly.dbt is missing; memo fields are shown empty.";
    }
    void foxProMemoFilesAreRead()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, field);
        QFETCH(QString, memoName);
        QFETCH(QByteArray, exported);
        QFETCH(QString, notice);
        TestSandbox sandbox;
        writeTable(sandbox, quint8(version), 'M', int(field.size()), 0, field);
        // 64-byte blocks; the header fills blocks 0 to 7; block 8 holds text.
        QByteArray memo = bigEndianBytes(10, 4) + QByteArray(2, '\0') + bigEndianBytes(64, 2);
        memo = memo.leftJustified(512, '\0');
        // Type 1 marks text. The length, 9, counts the text alone, unlike a dBASE IV length, which
        // includes the block's header. At 64 bytes a block, block 8 starts at byte 512, just where
        // the padded header ends.
        memo += bigEndianBytes(1, 4) + bigEndianBytes(9, 4) + "caf\xE9 memo";
        // Fills the file up to ten blocks, in line with the next free block, 10, that the header
        // names.
        memo = memo.leftJustified(640, '\0');
        sandbox.writeFile(memoName, memo);
        InFolder in(sandbox.dir.path());
        frmSimpleExport w(sandbox.dir.path());
        QCOMPARE(sandbox.dialogs.boxes.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QCOMPARE(sandbox.dialogs.boxes[0].text, notice);
        TableModel &m = *w.DBGrid1->tableModel();
        QCOMPARE(m.data(m.index(0, kMiscColumn), Qt::DisplayRole).toString(),
                 exported.isEmpty() ? QString() : QString("caf\u00E9 memo"));
        w.cmdSave->click();
        QCOMPARE(exportedValue(), exported);
    }
};

QTEST_MAIN(StoredValuesTest)
#include "StoredValuesTest.moc"
