// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/TableSaver.h"
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/NullValue.h"
#include "ledgerly/table/TableRecordSet.h"
#include "ledgerly/tablesaver/ComponentFactory.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/FileSandbox.h"

#include <QDir>
#include <QTest>

using namespace ledgerly;
using namespace inkhold::test;
using tablesaver::ComError;
using tablesaver::TableSaver;

namespace {

// The widths add up to 39, and the deletion flag makes 40 bytes a record. The tests rely on this
// order for field indexes, expected lines and the offset of PRICE.
QList<FixtureField> fields()
{
    return {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0},  {"PRICE", 'N', 9, 2},
            {"SOLD", 'D', 8, 0},  {"PAID", 'L', 1, 0}, {"NOTE", 'C', 6, 0}};
}

// Header 32 + 6 x 32 + 1 bytes; records of 40 bytes; PRICE at byte 16.
constexpr int kFirstRecord = 225;
// The deletion flag, NAME and QTY come first: 1 + 10 + 5 = 16.
constexpr int kPriceOffset = 16;

// Writes four records: one with quotes, leading blanks and a non-ASCII letter, one deleted, one
// with every value missing, and one with negative numbers and HTML's special characters. Three are
// live, which is the count the tests expect.
QString writeFixture(const FileSandbox &sandbox)
{
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, fields(),
             {{{QString("  Lamp \"A\""), 3.0, 12.5, QDate(2024, 2, 29), true, QString("\u00e9")}},
              {{QString("gone"), 1.0, 1.0, QDate(2000, 1, 1), false, QString("x")}, true},
              {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
              {{QString("Desk"), -42.0, -0.5, QDate(1999, 12, 31), false, QString("<&>")}}});
    // A number stored left-aligned and short of decimals, as some writers do.
    patchFile(path, kFirstRecord + kPriceOffset, "12.5     ");
    return path;
}

// The deleted record leaves no line and the empty one leaves its five commas. The price patched to
// 12.5 must come out as 12.50, with the decimals of its field.
const QByteArray kExpectedText = "\"NAME\",\"QTY\",\"PRICE\",\"SOLD\",\"PAID\",\"NOTE\"\r\n"
                                 "\"  Lamp \"\"A\"\"\",3,12.50,2024-02-29,True,\"\xC3\xA9\"\r\n"
                                 ",,,,,\r\n"
                                 "\"Desk\",-42,-0.50,1999-12-31,False,\"<&>\"\r\n";

// The same records without their stored form, read value by value; it can be
// told to fail reading a record.
class ValueRecords : public RecordSet
{
public:
    // With the default of -1 no reading is made to fail in these tests. The wrapped record set is
    // only referred to, so it has to outlive this object.
    explicit ValueRecords(RecordSet &inner, qint64 failAt = -1) : inner_(inner), failAt_(failAt) {}
    QString name() const override { return inner_.name(); }
    const QList<FieldInfo> &fields() const override { return inner_.fields(); }
    qint64 recordCount() const override { return inner_.recordCount(); }
    // Moves go straight to the wrapped record set, so both share one position.
    void moveFirst() override { inner_.moveFirst(); }
    void moveLast() override { inner_.moveLast(); }
    void moveNext() override { inner_.moveNext(); }
    void movePrevious() override { inner_.movePrevious(); }
    bool bof() const override { return inner_.bof(); }
    bool eof() const override { return inner_.eof(); }
    qint64 absolutePosition() const override { return inner_.absolutePosition(); }
    void setAbsolutePosition(qint64 p) override { inner_.setAbsolutePosition(p); }
    QVariant value(int field) override
    {
        // A failed reading returns a null value, just as an empty field does. Only readError()
        // tells the two apart, so an exporter that does not ask it would write an empty value and
        // go on.
        if (absolutePosition() == failAt_) {
            error_ = "disk gone";
            return nullValue();
        }
        return inner_.value(field);
    }
    QString readError() const override { return error_; }

private:
    RecordSet &inner_;
    qint64 failAt_;
    // Stays set after the first failure, so it can also be asked for later than the reading that
    // failed.
    QString error_;
};

// A fresh fixture in the sandbox, opened and wrapped as the record set that the saver reads.
struct Source
{
    explicit Source(const FileSandbox &sandbox)
        : table(DbfTable::open(writeFixture(sandbox), false).table), records(*table, "Ledgerly")
    {
    }
    // Has to be declared before records, which is built from *table and is destroyed before it.
    std::unique_ptr<DbfTable> table;
    TableRecordSet records;
};

// Sets the three properties and runs the export; std::nullopt means success. A test that listens
// to events passes its own saver with the handlers connected, and otherwise a new saver serves for
// one export. Passing nullptr as records stands for a missing source.
std::optional<ComError> exportTo(RecordSet *records, const QString &file, int format,
                                 TableSaver *saver = nullptr)
{
    TableSaver own;
    TableSaver &s = saver ? *saver : own;
    s.setSourceRecords(records);
    s.setOutputFile(file);
    s.setOutputFormat(format);
    return s.Export();
}

} // namespace

// Every test works in its own sandbox and judges the saver by the file it leaves, the events it
// sends and the error it returns. Format 20 is text, 13 is HTML and 3 is dBASE.
class TableSaverTest : public QObject
{
    Q_OBJECT
private slots:
    void textOutputIsExact()
    {
        FileSandbox sandbox;
        Source source(sandbox);
        // Moves off the first record, so the test can tell an export that puts the position back
        // from one that merely rewinds.
        source.records.setAbsolutePosition(2);
        QCOMPARE(exportTo(&source.records, sandbox.path("out.txt"), 20), std::nullopt);
        QCOMPARE(fileBytes(sandbox.path("out.txt")), kExpectedText);
        QCOMPARE(source.records.absolutePosition(), 2); // left where it was

        // The wrapper hides the stored form of the records, so the saver has to format the values
        // themselves. Both ways must give the same bytes, including 12.50 for the price stored as
        // 12.5.
        ValueRecords values(source.records);
        QCOMPARE(exportTo(&values, sandbox.path("values.txt"), 20), std::nullopt);
        QCOMPARE(fileBytes(sandbox.path("values.txt")), kExpectedText);
    }

    // FieldQuery comes once for each field and its action decides what happens: 0 writes the field
    // as it is, 1 leaves it out, and 2 sends FieldValue for each record, where the handler may
    // replace the value.
    void eventsSkipFieldsAndReplaceValues()
    {
        FileSandbox sandbox;
        Source source(sandbox);
        TableSaver saver;
        QStringList queries;
        QStringList values;
        connect(&saver, &TableSaver::FieldQuery, this,
                [&](int index, QString &name, int type, int size, int decimals, qint16 &action) {
                    // The action is noted before it is changed, so the expected lines also show
                    // that it arrives as 0.
                    queries << QString("%1 %2 %3 %4 %5 %6")
                                   .arg(index)
                                   .arg(name, QChar(type))
                                   .arg(size)
                                   .arg(decimals)
                                   .arg(action);
                    if (name == "NOTE" || name == "SOLD")
                        action = 1;
                    else if (name == "NAME" || name == "QTY")
                        action = 2;
                });
        connect(&saver, &TableSaver::FieldValue, this,
                [&](QVariant &value, qint64 number, qint64 count, int index, int type,
                    const QString &name, int size, int decimals) {
                    values << QString("%1/%2 %3 %4 %5 %6 %7")
                                  .arg(number)
                                  .arg(count)
                                  .arg(index)
                                  .arg(QChar(type))
                                  .arg(name)
                                  .arg(size)
                                  .arg(decimals);
                    // A missing name is replaced, while a missing quantity is left alone. Without
                    // the null check the multiplication would turn the empty QTY into 0.
                    if (name == "NAME" && isNullValue(value))
                        value = QString("Unknown");
                    else if (name == "QTY" && !isNullValue(value))
                        value = value.toLongLong() * 10;
                });
        QCOMPARE(exportTo(&source.records, sandbox.path("out.txt"), 20, &saver), std::nullopt);
        // All six fields are asked about, in table order, including the two that are then left
        // out.
        QCOMPARE(queries, (QStringList{"0 NAME C 10 0 0", "1 QTY N 5 0 0", "2 PRICE N 9 2 0",
                                       "3 SOLD D 8 0 0", "4 PAID L 1 0 0", "5 NOTE C 6 0 0"}));
        // Two fields with action 2 times three live records.
        QCOMPARE(values.size(), 6);
        // Number and count refer to live records, so the first line says 1/3 although the file
        // holds four records.
        QCOMPARE(values[0], QString("1/3 0 C NAME 10 0"));
        QCOMPARE(values[5], QString("3/3 1 N QTY 5 0"));
        // The quantities 3 and -42 became 30 and -420. PRICE and PAID are written without a
        // FieldValue, and the two fields left out are missing from the heading as well.
        QCOMPARE(fileBytes(sandbox.path("out.txt")),
                 QByteArray("\"NAME\",\"QTY\",\"PRICE\",\"PAID\"\r\n"
                            "\"  Lamp \"\"A\"\"\",30,12.50,True\r\n"
                            "\"Unknown\",,,\r\n"
                            "\"Desk\",-420,-0.50,False\r\n"));
    }

    void htmlOutputIsAnEscapedUtf8Table()
    {
        FileSandbox sandbox;
        Source source(sandbox);
        QCOMPARE(exportTo(&source.records, sandbox.path("out.html"), 13), std::nullopt);
        const QString html = QString::fromUtf8(fileBytes(sandbox.path("out.html")));
        // Lines end in CR LF here too, as in the text format.
        QVERIFY(html.startsWith("<!DOCTYPE html>\r\n"));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains("<title>Ledgerly</title>"));
        QVERIFY(html.contains("<tr><th>NAME</th><th>QTY</th><th>PRICE</th><th>SOLD</th><th>PAID"
                              "</th><th>NOTE</th></tr>\r\n"));
        // Missing values still get their cells, so the columns stay aligned. Quotes, <, > and &
        // are escaped, but é is written as itself in UTF-8.
        QVERIFY(html.contains("<tr><td>  Lamp &quot;A&quot;</td><td>3</td><td>12.50</td>"
                              "<td>2024-02-29</td><td>True</td><td>\u00e9</td></tr>\r\n"
                              "<tr><td></td><td></td><td></td><td></td><td></td><td></td></tr>\r\n"
                              "<tr><td>Desk</td><td>-42</td><td>-0.50</td><td>1999-12-31</td>"
                              "<td>False</td><td>&lt;&amp;&gt;</td></tr>\r\n</table>"));
        QCOMPARE(html.count("<table"), 1);
    }

    void dbaseOutputReadsBackWithTheSameFields()
    {
        FileSandbox sandbox;
        Source source(sandbox);
        TableSaver saver;
        connect(&saver, &TableSaver::FieldQuery, this,
                [](int, QString &name, int, int, int, qint16 &action) {
                    // Only NOTE sends FieldValue, so the other missing values stay missing in the
                    // new file.
                    action = name == "NOTE" ? 2 : 0;
                });
        connect(&saver, &TableSaver::FieldValue, this,
                [](QVariant &value, qint64, qint64, int, int, const QString &, int, int) {
                    // "none" has four characters and fits the six of NOTE; a longer text would end
                    // the export with an error.
                    if (isNullValue(value))
                        value = QString("none");
                });
        const QString out = sandbox.path("out.dbf");
        QCOMPARE(exportTo(&source.records, out, 3, &saver), std::nullopt);
        // Read with shapelib directly and not with DbfTable, so a mistake shared by the program's
        // own reading and writing would still be noticed.
        DBFHandle h = DBFOpen(QFile::encodeName(out).constData(), "rb");
        QVERIFY(h);
        QCOMPARE(DBFGetFieldCount(h), 6);
        QStringList layout;
        for (int f = 0; f < 6; ++f) {
            char name[12] = {};
            int width = 0;
            int decimals = 0;
            DBFGetFieldInfo(h, f, name, &width, &decimals);
            // Name and type are put in by one call, which keeps a % in either of them from being
            // taken for a place to fill.
            layout << QString("%1 %2 %3 %4")
                          .arg(name, QChar(DBFGetNativeFieldType(h, f)))
                          .arg(width)
                          .arg(decimals);
        }
        // These are the types, widths and decimals of fields(): replacing the values of NOTE must
        // not change the layout.
        QCOMPARE(layout, (QStringList{"NAME C 10 0", "QTY N 5 0", "PRICE N 9 2", "SOLD D 8 0",
                                      "PAID L 1 0", "NOTE C 6 0"}));
        // Closed before readDbf() opens the same file.
        DBFClose(h);
        const ReadBack back = readDbf(out);
        QCOMPARE(back.records, 3);
        // shapelib trims the leading blanks as it reads.
        QCOMPARE(back.values[0],
                 (QStringList{"Lamp \"A\"", "3", "12.50", "20240229", "T", "\u00e9"}));
        // Blank dates and logicals are dBASE's empty values; shapelib reads
        // them as empty text.
        QCOMPARE(back.values[1], (QStringList{"<null>", "<null>", "<null>", "", "", "none"}));
        // The third record read back is "Desk", so the deleted record was not copied.
        QCOMPARE(back.values[2][1], QString("-42"));
        // Byte 29 of a dBASE header tells readers the code page of the text.
        QCOMPARE(fileBytes(out).at(29), '\x57');
    }

    // The column records says whether a source is set. A %1 in a description stands for the full
    // output path, which is known only once the sandbox exists.
    void errorsHaveNumbersAndLeaveNoFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("records");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("no record source")
            << "out.txt" << 20 << false << 31004 << "No record source is set.";
        QTest::newRow("no file name") << "" << 20 << true << 31001 << "No output file name is set.";
        QTest::newRow("unsupported format")
            << "out.txt" << 7 << true << 31005 << "Export format 7 is not supported";
        // The expected text stops after the colon because the system's reason follows it; that is
        // why only the start is compared.
        QTest::newRow("folder in place of the text file")
            << "taken" << 20 << true << 31002 << "Cannot create the output file %1: ";
        QTest::newRow("folder in place of the html file")
            << "taken" << 13 << true << 31002 << "Cannot create the output file %1: ";
        QTest::newRow("folder in place of the dBASE file")
            << "taken" << 3 << true << 31002 << "Cannot create the output file %1: ";
        // The saver must report a missing folder and not create it, which the listing at the end
        // of the test confirms.
        QTest::newRow("missing folder")
            << "missing/out.txt" << 20 << true << 31002 << "Cannot create the output file %1: ";
    }
    void errorsHaveNumbersAndLeaveNoFile()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(bool, records);
        QFETCH(int, number);
        QFETCH(QString, description);
        FileSandbox sandbox;
        Source source(sandbox);
        QDir(sandbox.dir.path()).mkdir("taken");
        // An empty name has to reach the saver as empty and not as a path within the sandbox, or
        // the row would test something else.
        const QString path = file.isEmpty() ? QString() : sandbox.path(file);
        const auto error = exportTo(records ? &source.records : nullptr, path, format);
        QVERIFY(error);
        QCOMPARE(error->number, number);
        if (description.contains("%1"))
            description = description.arg(path);
        QVERIFY2(error->description.startsWith(description), qPrintable(error->description));
        // The whole folder is listed, with hidden entries, so a temporary file left behind is
        // noticed as well as a half-written output.
        QCOMPARE(QDir(sandbox.dir.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"Ledgerly.dbf", "taken"}));
        // A folder in the way of the output must survive the failed export and its cleaning up.
        QVERIFY(QFileInfo(sandbox.path("taken")).isDir());
    }

    void failuresPartWayRemoveTheHalfWrittenFile_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("text") << 20;
        QTest::newRow("html") << 13;
        QTest::newRow("dBASE") << 3;
    }
    void failuresPartWayRemoveTheHalfWrittenFile()
    {
        QFETCH(int, format);
        FileSandbox sandbox;
        Source source(sandbox);
        // The failure comes at position 2 and not at the first record, so the export has already
        // begun when the reading stops.
        ValueRecords failing(source.records, 2);
        const QString out = sandbox.path("out");
        const auto error = exportTo(&failing, out, format);
        QVERIFY(error);
        // The text from readError() is passed on behind the saver's own words.
        QCOMPARE(*error, (ComError{31007, "Reading the record source failed: disk gone"}));
        // Only the table itself may remain. Hidden files are included, so a temporary file would
        // show.
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Ledgerly.dbf"});

        // A value that does not fit the dBASE file's field.
        TableSaver saver;
        // Action 2 for every field lets the next handler see each value; it changes only one of
        // them.
        connect(&saver, &TableSaver::FieldQuery, this,
                [](int, QString &, int, int, int, qint16 &action) { action = 2; });
        connect(&saver, &TableSaver::FieldValue, this,
                [](QVariant &value, qint64 n, qint64, int, int, const QString &name, int, int) {
                    // Number 3 is "Desk", the third live record. Two records go through before its
                    // 12 characters fail to fit the six of NOTE.
                    if (n == 3 && name == "NOTE")
                        value = QString("far too long");
                });
        // The message names the record by its number among the live ones, and gives the field and
        // its width.
        QCOMPARE(exportTo(&source.records, out, 3, &saver),
                 (ComError{31006, "Record 3: The text is too long for field NOTE, which holds at "
                                  "most 6 characters."}));
        QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Ledgerly.dbf"});
    }

    // Drives the saver as a script host would, with members chosen by number and values passed as
    // QVariant, and ends with an export started that way.
    void membersAnswerToDispatchIdsAndNames()
    {
        // Names are matched without regard to case, as "outputfile" shows, and an unknown name
        // gives -1.
        QCOMPARE(TableSaver::dispatchIdOfName(u"SourceRecords"), 1);
        QCOMPARE(TableSaver::dispatchIdOfName(u"outputfile"), 2);
        QCOMPARE(TableSaver::dispatchIdOfName(u"OutputFormat"), 3);
        QCOMPARE(TableSaver::dispatchIdOfName(u"Export"), 4);
        QCOMPARE(TableSaver::dispatchIdOfName(u"Import"), -1);

        // The class name is matched without regard to case as well. An unknown class gives a null
        // pointer and not an error.
        auto saver = tablesaver::createObject("tablesaverlib.TABLESAVER");
        QVERIFY(saver);
        QCOMPARE(tablesaver::createObject("TableSaverLib.Other"), nullptr);

        FileSandbox sandbox;
        Source source(sandbox);
        const QString out = sandbox.path("out.txt");
        QCOMPARE(saver->putProperty(2, out), std::nullopt);
        // Text that reads as a number is accepted for the format; getProperty() below gives it
        // back as the number 20.
        QCOMPARE(saver->putProperty(3, QString("20")), std::nullopt);
        // A QVariant remembers the exact pointer type, so the base type is named here. Otherwise
        // it would hold a TableRecordSet pointer.
        QCOMPARE(saver->putProperty(1, QVariant::fromValue<RecordSet *>(&source.records)),
                 std::nullopt);
        QVariant value;
        QCOMPARE(saver->getProperty(2, value), std::nullopt);
        QCOMPARE(value, QVariant(out));
        QCOMPARE(saver->getProperty(3, value), std::nullopt);
        QCOMPARE(value, QVariant(20));
        QCOMPARE(saver->SourceRecords(), &source.records);

        const ComError mismatch{31008, "Type mismatch"};
        const ComError noMember{31009, "Object doesn't support this property or method"};
        // Text that is no number is refused for the format, and so is a table's name in place of a
        // record set.
        QCOMPARE(saver->putProperty(3, QString("Text")), mismatch);
        QCOMPARE(saver->putProperty(1, QString("Ledgerly")), mismatch);
        // 4 is a method and 2 a property, so setting or reading the one and calling the other both
        // give the error for an unknown member.
        QCOMPARE(saver->putProperty(4, 1), noMember);
        QCOMPARE(saver->getProperty(4, value), noMember);
        QCOMPARE(saver->invoke(2), noMember);
        // The refused value "Text" must not have changed the format set before.
        QCOMPARE(saver->OutputFormat(), 20);

        // The export still succeeds after the refused calls, with the file, format and source set
        // at the beginning.
        QCOMPARE(saver->invoke(4), std::nullopt);
        QCOMPARE(fileBytes(out), kExpectedText);
        // An empty QVariant is no type mismatch here: it clears the source, so the next export
        // fails for want of one.
        QCOMPARE(saver->putProperty(1, QVariant()), std::nullopt);
        QCOMPARE(saver->invoke(4), (ComError{31004, "No record source is set."}));
    }
};

QTEST_GUILESS_MAIN(TableSaverTest)
#include "TableSaverTest.moc"
