// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePageSystem.h"
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/TableRecordSet.h"
#include "ledgerly/tablesaver/TableSaver.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ResultText.h"
#include "tests/support/TestSandbox.h"

#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;
using platform::Result;

namespace {

// Bytes, not characters: "Québec 東京" is 9 characters but takes 14 bytes in UTF-8. A sample must
// not exceed this width, since leftJustified() pads but does not cut, and a longer one would be
// patched over the bytes after the field.
constexpr int kWidth = 20;
// The sum is 66, the offset of the first record's value. It holds only for a table with a single
// field, as each further descriptor would move the records by 32 bytes.
constexpr qint64 kField = 32 + 32 + 1 + 1; // header, one descriptor, end mark, deletion flag

// A one-field table whose only value is stored (blank padded), with the
// language driver byte driver and, unless cpg is null, a .cpg file beside it.
QString writeTable(const TestSandbox &sandbox, int driver, const QByteArray &cpg,
                   const QByteArray &stored)
{
    const QString path = sandbox.path("Ledgerly.dbf");
    // The placeholder only gives the record its size. The bytes under test are patched in
    // afterwards, so they reach the file exactly as given, without passing through a QString or
    // any encoder.
    writeDbf(path, {{"NAME", 'C', kWidth, 0}}, {{{QString("x")}}}, driver);
    patchFile(path, kField, stored.leftJustified(kWidth, ' '));
    // Null and empty differ here: a null array leaves the file out, while an empty but non-null
    // one would create an empty .cpg.
    if (!cpg.isNull())
        sandbox.writeFile("Ledgerly.cpg", cpg);
    return path;
}

// Reads from the disk rather than through DbfTable, so it shows what was really written. The blank
// padding is included, so callers compare with a value padded to kWidth.
QByteArray storedValue(const QString &path)
{
    return fileBytes(path).mid(kField, kWidth);
}

// The table exported as text, as Save writes it.
QByteArray exported(const TestSandbox &sandbox, DbfTable &table)
{
    // The saver is given a pointer to the records, so they are declared first and outlive it.
    TableRecordSet records(table, "Ledgerly");
    tablesaver::TableSaver saver;
    saver.setSourceRecords(&records);
    saver.setOutputFile(sandbox.path("out.txt"));
    saver.setOutputFormat(20);
    // A true result means failure. The empty array returned then cannot equal an expected text,
    // since those all begin with the header line, so the caller's comparison fails.
    if (saver.Export())
        return {};
    return fileBytes(sandbox.path("out.txt"));
}

} // namespace

// The tests build a small table byte by byte, open it with DbfTable and compare the text it gives
// with the text those bytes mean in the page. The page comes from the driver byte, else from the
// .cpg file, else from a guess made on the bytes. The edit test goes the other way, from typed
// text to bytes on disk, and the last two tests cover pages that cannot be used, where opening
// succeeds with a notice.
class CodePageTest : public QObject
{
    Q_OBJECT
private slots:
    // Several rows expect the same word from different bytes, so a mixed-up page shows: "Москва"
    // starts with 0x8C in cp866 but with 0xCC in cp1251, and "Střítež" has ř as 0xFD in cp852 but
    // as 0xF8 in cp1250.
    void textReadsInTheDeclaredCodePage_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("cpg"); // null: no .cpg file
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("expected");
        const QByteArray none;
        // DOS
        QTest::newRow("0x1B cp437") << 0x1B << none << QByteArray("C\xA2rdoba") << "Córdoba";
        // The literal is split because a hex escape takes every hex digit that follows: "\xA5and"
        // would be read as \xA5a and then "nd". The same goes for the other split literals, where
        // b, d or e would be swallowed.
        QTest::newRow("0x02 cp850") << 0x02 << none
                                    << QByteArray("\xA5"
                                                  "and\xA3")
                                    << "Ñandú";
        QTest::newRow("0x64 cp852") << 0x64 << none << QByteArray("St\xFD\xA1te\xA7") << "Střítež";
        QTest::newRow("0x65 cp866")
            << 0x65 << none << QByteArray("\x8C\xAE\xE1\xAA\xA2\xA0") << "Москва";
        QTest::newRow("0x6A cp737")
            << 0x6A << none << QByteArray("\x80\x9F\xE3\xA4\x98") << "Αθήνα";
        QTest::newRow("0x6B cp857") << 0x6B << none << QByteArray("\x98stanbul") << "İstanbul";
        QTest::newRow("0x67 cp861") << 0x67 << none
                                    << QByteArray("\x8D\xA2r\x8C"
                                                  "ur")
                                    << "Þórður";
        QTest::newRow("0x24 cp860") << 0x24 << none << QByteArray("S\x84o Jo\x84o") << "São João";
        QTest::newRow("0x6C cp863") << 0x6C << none
                                    << QByteArray("Qu\x82"
                                                  "bec")
                                    << "Québec";
        // The ø is what tells this page from cp437, which has the cent sign at 0x9B; Æ is 0x92 in
        // both.
        QTest::newRow("0x66 cp865") << 0x66 << none << QByteArray("\x92r\x9B") << "Ærø";
        // Windows
        QTest::newRow("0xC8 cp1250") << 0xC8 << none << QByteArray("St\xF8\xEDte\x9E") << "Střítež";
        QTest::newRow("0xC9 cp1251")
            << 0xC9 << none << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0") << "Москва";
        // 0x80 is the euro sign in Windows-1252 but a control character in ISO-8859-1, so this row
        // fails if the two are taken for one.
        QTest::newRow("0x03 cp1252") << 0x03 << none << QByteArray("\x80uro") << "€uro";
        QTest::newRow("0xCB cp1253")
            << 0xCB << none << QByteArray("\xC1\xE8\xDE\xED\xE1") << "Αθήνα";
        QTest::newRow("0xCA cp1254") << 0xCA << none << QByteArray("\xDDstanbul") << "İstanbul";
        // The bytes are in reading order, first letter first, although an editor may show the
        // expected word running right to left.
        QTest::newRow("0x7D cp1255") << 0x7D << none << QByteArray("\xF9\xEC\xE5\xED") << "שלום";
        QTest::newRow("0x7E cp1256") << 0x7E << none << QByteArray("\xD3\xE1\xC7\xE3") << "سلام";
        QTest::newRow("0xCC cp1257") << 0xCC << none << QByteArray("R\xEEga") << "Rīga";
        // Macintosh
        QTest::newRow("0x04 Mac Roman") << 0x04 << none << QByteArray("C\x97rdoba") << "Córdoba";
        QTest::newRow("0x96 Mac Cyrillic")
            << 0x96 << none << QByteArray("\x8C\xEE\xF1\xEA\xE2\xE0") << "Москва";
        QTest::newRow("0x97 Mac Central European") << 0x97 << none
                                                   << QByteArray("\xFC\x97"
                                                                 "d\x90")
                                                   << "Łódź";
        // East Asian and Thai
        QTest::newRow("0x7B cp932") << 0x7B << none << QByteArray("\x93\x8C\x8B\x9E") << "東京";
        // A second driver byte for the same page, so the same bytes must give the same text.
        QTest::newRow("0x13 cp932") << 0x13 << none << QByteArray("\x93\x8C\x8B\x9E") << "東京";
        QTest::newRow("0x7A cp936") << 0x7A << none << QByteArray("\xB1\xB1\xBE\xA9") << "北京";
        QTest::newRow("0x79 cp949") << 0x79 << none << QByteArray("\xBC\xAD\xBF\xEF") << "서울";
        // Each character's second byte is in the ASCII range (O is 0x4F, _ is 0x5F). They are read
        // correctly only as pairs; taking ASCII bytes out one at a time would leave a stray O and
        // underscore.
        QTest::newRow("0x78 cp950") << 0x78 << none << QByteArray("\xBBO\xA5_") << "臺北";
        QTest::newRow("0x7C cp874")
            << 0x7C << none << QByteArray("\xA1\xC3\xD8\xA7\xE0\xB7\xBE") << "กรุงเทพ";
        // A .cpg file, as programs write it, where the byte declares nothing.
        QTest::newRow(".cpg UTF-8") << 0 << QByteArray("UTF-8")
                                    << QByteArray("Qu\xC3\xA9"
                                                  "bec")
                                    << "Québec";
        // The name is matched without regard to case, to the missing hyphen or to the blanks and
        // line end around it.
        QTest::newRow(".cpg utf8 and a line end") << 0 << QByteArray(" utf8\r\n")
                                                  << QByteArray("Qu\xC3\xA9"
                                                                "bec")
                                                  << "Québec";
        QTest::newRow(".cpg ISO-8859-1") << 0 << QByteArray("ISO-8859-1")
                                         << QByteArray("Qu\xE9"
                                                       "bec")
                                         << "Québec";
        QTest::newRow(".cpg 88591") << 0 << QByteArray("88591")
                                    << QByteArray("Qu\xE9"
                                                  "bec")
                                    << "Québec";
        QTest::newRow(".cpg 1252") << 0 << QByteArray("1252") << QByteArray("\x80uro") << "€uro";
        QTest::newRow(".cpg CP1251")
            << 0 << QByteArray("CP1251") << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0") << "Москва";
        QTest::newRow(".cpg ANSI 1250")
            << 0 << QByteArray("ANSI 1250") << QByteArray("St\xF8\xEDte\x9E") << "Střítež";
        // A driver byte the program does not know counts as no declaration, so the .cpg file
        // decides, and no notice is given.
        QTest::newRow(".cpg after an unknown byte") << 0x7F << QByteArray("UTF-8")
                                                    << QByteArray("Qu\xC3\xA9"
                                                                  "bec")
                                                    << "Québec";
        // A known driver byte wins over the .cpg file. The bytes prove it: 0xA2 on its own is not
        // valid UTF-8, and it is ó only in the DOS page.
        QTest::newRow("the byte before a .cpg")
            << 0x01 << QByteArray("UTF-8") << QByteArray("C\xA2rdoba") << "Córdoba";
        // Declared nowhere: UTF-8 when valid, else Windows-1252.
        QTest::newRow("undeclared UTF-8") << 0 << none
                                          << QByteArray("Qu\xC3\xA9"
                                                        "bec")
                                          << "Québec";
        // 0xE9 would begin a three-byte UTF-8 sequence, but the b after it cannot continue one.
        // The value is therefore not UTF-8 and is read as Windows-1252.
        QTest::newRow("undeclared Windows-1252") << 0 << none
                                                 << QByteArray("Qu\xE9"
                                                               "bec")
                                                 << "Québec";
    }
    void textReadsInTheDeclaredCodePage()
    {
        QFETCH(int, driver);
        QFETCH(QByteArray, cpg);
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        TestSandbox sandbox;
        const QString path = writeTable(sandbox, driver, cpg, stored);
        auto opened = DbfTable::open(path, false);
        QVERIFY2(opened.table, qPrintable(opened.error));
        // A page that is declared and can be converted, or one that is declared nowhere, opens
        // without a word to the user.
        QCOMPARE(opened.notice, QString());
        // The blanks that fill the field up to kWidth are not part of the value.
        QCOMPARE(opened.table->value(0, 0), QVariant(expected));
        // The export is UTF-8 whatever the table's page: ó stored as the one byte 0xA2 comes out
        // as 0xC3 0xB3. Lines end in CR LF, the last one too.
        QCOMPARE(exported(sandbox, *opened.table), "\"NAME\"\r\n\"" + expected.toUtf8() + "\"\r\n");
    }

    // Typed text is stored in the table's page, read back the same, and a
    // character the page has no bytes for is refused, the file untouched.
    void editsAreWrittenInTheTablesCodePage_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QByteArray>("cpg");
        QTest::addColumn<QByteArray>("before"); // what the table holds already
        QTest::addColumn<QString>("typed");
        // The test takes its branch on the refusal text, not on this column, so a row that expects
        // a refusal must fill in the next column.
        QTest::addColumn<QByteArray>("stored"); // empty: refused
        QTest::addColumn<QString>("refusal");
        const QByteArray none;
        QTest::newRow("cp437") << 0x1B << none << QByteArray("x") << "Córdoba"
                               << QByteArray("C\xA2rdoba") << QString();
        QTest::newRow("cp437 refuses ř")
            << 0x1B << none << QByteArray("x") << "Střítež" << QByteArray()
            << "Field NAME cannot hold the character \"ř\" in this table.";
        QTest::newRow("cp1250") << 0xC8 << none << QByteArray("x") << "Střítež"
                                << QByteArray("St\xF8\xEDte\x9E") << QString();
        // Only the last character is missing from cp1251. It looks like the letters i and j, but
        // it must be refused rather than replaced by them, and the Cyrillic before it is not
        // stored either.
        QTest::newRow("cp1251 refuses ĳ")
            << 0xC9 << none << QByteArray("x") << "Москва ĳ" << QByteArray()
            << "Field NAME cannot hold the character \"ĳ\" in this table.";
        QTest::newRow("cp932") << 0x7B << none << QByteArray("x") << "東京"
                               << QByteArray("\x93\x8C\x8B\x9E") << QString();
        // Both Hangul characters are missing from cp932; the message names the first one only.
        QTest::newRow("cp932 refuses Hangul")
            << 0x7B << none << QByteArray("x") << "東京 서울" << QByteArray()
            << "Field NAME cannot hold the character \"서\" in this table.";
        QTest::newRow(".cpg UTF-8") << 0 << QByteArray("UTF-8") << QByteArray("x") << "Québec 東京"
                                    << QByteArray("Qu\xC3\xA9"
                                                  "bec \xE6\x9D\xB1\xE4\xBA\xAC")
                                    << QString();
        // With no page declared, what the table already holds decides. The bytes before are "été"
        // in valid UTF-8, so é is stored as 0xC3 0xA9.
        QTest::newRow("undeclared, UTF-8 text")
            << 0 << none << QByteArray("\xC3\xA9t\xC3\xA9") << "Québec"
            << QByteArray("Qu\xC3\xA9"
                          "bec")
            << QString();
        // The same typed text as in the row above, but plain ASCII gives no sign of UTF-8, so é is
        // stored as the single Windows-1252 byte 0xE9.
        QTest::newRow("undeclared, plain text") << 0 << none << QByteArray("x") << "Québec"
                                                << QByteArray("Qu\xE9"
                                                              "bec")
                                                << QString();
        // The table does not turn to UTF-8 to make room for the text. Windows-1252 has the ó but
        // not the Ł, and one missing character refuses the whole value.
        QTest::newRow("undeclared refuses what Windows-1252 lacks")
            << 0 << none << QByteArray("x") << "Łódź" << QByteArray()
            << "Field NAME cannot hold the character \"Ł\" in this table.";
    }
    void editsAreWrittenInTheTablesCodePage()
    {
        QFETCH(int, driver);
        QFETCH(QByteArray, cpg);
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(QString, refusal);
        TestSandbox sandbox;
        const QString path = writeTable(sandbox, driver, cpg, before);
        // Taken before the table is opened, so a refused edit is held against the whole file,
        // header included, and not just against the field.
        const QByteArray file = fileBytes(path);
        {
            auto opened = DbfTable::open(path, false);
            QVERIFY(opened.table);
            // An accepted edit gives an empty text, which equals the empty refusal of the rows
            // that expect success.
            QCOMPARE(opened.table->setValue(0, 0, typed).text(), refusal);
            if (!refusal.isEmpty()) {
                QCOMPARE(fileBytes(path), file);
                return;
            }
            // Read back through the table that was edited. The reopened one below must then give
            // the same text from the bytes on disk, after this table has gone out of scope.
            QCOMPARE(opened.table->value(0, 0), QVariant(typed));
        }
        QCOMPARE(storedValue(path), stored.leftJustified(kWidth, ' '));
        auto reopened = DbfTable::open(path, false);
        QCOMPARE(reopened.table->value(0, 0), QVariant(typed));
    }

    // Values of one export that take different ways through the page: plain
    // ASCII before and after text only the converter reads, and UTF-8 and
    // Windows-1252 side by side where the table declares no page.
    void everyValueOfAnExportIsReadInItsPage_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<QList<QByteArray>>("stored");
        QTest::addColumn<QStringList>("expected");
        // The last byte of the fourth value, 0x73, is an ASCII s by itself but belongs to a pair
        // here. The plain names in between show that a converted value leaves nothing behind for
        // the next.
        QTest::newRow("cp932") << 0x7B
                               << QList<QByteArray>{"Tokyo", "\x93\x8C\x8B\x9E", "Kyoto",
                                                    "\x8B\x9E\x93\x73"}
                               << QStringList{"Tokyo", "東京", "Kyoto", "京都"};
        QTest::newRow("cp437") << 0x01 << QList<QByteArray>{"Cordoba", "C\xA2rdoba", "\x80"}
                               << QStringList{"Cordoba", "Córdoba", "Ç"};
        // UTF-8 or Windows-1252 is chosen for each value, not once for the table, so both
        // spellings of the word come out alike.
        QTest::newRow("undeclared") << 0
                                    << QList<QByteArray>{"Qu\xE9"
                                                         "bec",
                                                         "Qu\xC3\xA9"
                                                         "bec",
                                                         "plain"}
                                    << QStringList{"Québec", "Québec", "plain"};
    }
    void everyValueOfAnExportIsReadInItsPage()
    {
        QFETCH(int, driver);
        QFETCH(QList<QByteArray>, stored);
        QFETCH(QStringList, expected);
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QList<FixtureRow> rows;
        for (qsizetype i = 0; i < stored.size(); ++i)
            rows << FixtureRow{{QString("x")}};
        QVERIFY(writeDbf(path, {{"NAME", 'C', kWidth, 0}}, rows, driver));
        QByteArray output = "\"NAME\"\r\n";
        for (qsizetype i = 0; i < stored.size(); ++i) {
            // A record is the deletion flag and the field, 21 bytes, so the values start at
            // offsets 66, 87, 108 and so on. The expected output grows in the same loop and keeps
            // the order of the records.
            QVERIFY(
                patchFile(path, kField + i * (kWidth + 1), stored[i].leftJustified(kWidth, ' ')));
            output += "\"" + expected[i].toUtf8() + "\"\r\n";
        }
        auto opened = DbfTable::open(path, false);
        QVERIFY2(opened.table, qPrintable(opened.error));
        QCOMPARE(exported(sandbox, *opened.table), output);
    }

    // Greek Macintosh (0x98) has no converter in this system's iconv.
    void aPageTheSystemCannotConvertIsSaidAtOpen()
    {
        // glibc has no converter for Mac Greek; Windows has one.
        if (CodePageSystem::open(10006))
            QSKIP("this system converts code page 10006");
        TestSandbox sandbox;
        // 0xA1 is the one byte beyond ASCII, so it alone shows which page the fallback uses.
        const QString path = writeTable(sandbox, 0x98, QByteArray(), "Athens \xA1");
        auto opened = DbfTable::open(path, false);
        QVERIFY(opened.table);
        QCOMPARE(opened.notice,
                 QString("The table's text is in code page 10006, which this system cannot "
                         "convert; letters beyond ASCII are shown as Windows-1252 and cannot be "
                         "typed."));
        QCOMPARE(opened.table->value(0, 0), QVariant(QString("Athens \u00A1")));
        // ASCII text can still be stored when the page has no converter; only letters beyond it
        // are refused.
        QCOMPARE(opened.table->setValue(0, 0, QString("Athina")), Result());
        // The first letter is the Greek capital alpha, not the Latin A it looks like, so it is the
        // one the message names.
        QCOMPARE(opened.table->setValue(0, 0, QString("Αθήνα")),
                 Result::failure("Field NAME cannot hold the character \"Α\" in this "
                                 "table."));
        // The refused Greek text has not touched the field, which still holds the edit accepted
        // before it.
        QCOMPARE(storedValue(path), QByteArray("Athina").leftJustified(kWidth, ' '));
    }

    void aCpgNamingNoKnownPageIsSaidAtOpen()
    {
        TestSandbox sandbox;
        // Driver byte 0 declares nothing, so the reader gets as far as the .cpg file and its
        // unknown name.
        const QString path = writeTable(sandbox, 0, "EBCDIC-XY",
                                        "Qu\xC3\xA9"
                                        "bec");
        auto opened = DbfTable::open(path, false);
        QVERIFY(opened.table);
        QCOMPARE(opened.notice,
                 QString("The code page file Ledgerly.cpg names \"EBCDIC-XY\", a code page this "
                         "program does not know; text is read as UTF-8 where it is valid, else "
                         "as Windows-1252."));
        // The bytes are valid UTF-8, so the first of the two fallbacks named in the notice
        // applies; as Windows-1252 the é would show as two characters.
        QCOMPARE(opened.table->value(0, 0), QVariant(QString("Québec")));
    }
};

QTEST_MAIN(CodePageTest)
#include "CodePageTest.moc"
