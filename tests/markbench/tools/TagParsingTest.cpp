// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"
#include "markbench/tools/duplicatetags/TagFinder.h"
#include "platform/core/TextCodec.h"

#include <QRandomGenerator>
#include <QTest>

using namespace markbench;

namespace {

// Keeps every call in order, repeats included, so a test can compare the whole sequence of reports
// and not just the last one.
struct RecordedProgress : DuplicateTagProgress
{
    void setCaption(const QString &caption) override { captions << caption; }
    void setValue(int percent) override { values << percent; }
    QStringList captions;
    QList<int> values;
};

} // namespace

// Follows a page through the duplicate tag finder's text helpers: control characters go first,
// then tags are found one after another, then a parameter's value is read from a tag. The random
// tests compare the helpers with simple loops written here, and fixed seeds make a failure repeat.
class TagParsingTest : public QObject
{
    Q_OBJECT
private slots:
    void removeControlCharsDropsThemAndReportsProgress()
    {
        RecordedProgress progress;
        // Percentages are cut, not rounded: the third of 16 characters gives 18.75 and is reported
        // as 18.
        const QString text =
            RemoveControlChars(u"<A\r\nHREF=\"x\">\tb\x01", "Processing File 1...", &progress);
        QCOMPARE(text, QString("<AHREF=\"x\">b"));
        QCOMPARE(progress.captions, QStringList{"Processing File 1..."});
        // Positions 3, 4, 14 and 16 of 16 characters, then back to 0.
        QCOMPARE(progress.values, (QList<int>{18, 25, 87, 100, 0}));
        // The progress receiver may be left out. Empty text and text of control characters alone
        // both give an empty result.
        QCOMPARE(RemoveControlChars(u"", "x"), QString());
        QCOMPARE(RemoveControlChars(u"\r\n", "x"), QString());
    }

    // Control characters alone, in runs and close together anywhere among
    // the units taken at a time, go as one by one they would.
    void removeControlCharsMatchesAPlainFilter()
    {
        const QList<QString> pieces = {
            "\r\n", "\t", "\x01", "a", "<B>", "text of a line", QString(20, u'x'), "\u00e9"};
        QRandomGenerator random(7);
        for (int round = 0; round < 300; ++round) {
            QString text;
            // From 0 to 59 pieces, so empty text can come up too.
            const int length = random.bounded(60);
            for (int i = 0; i < length; ++i)
                text += pieces[random.bounded(int(pieces.size()))];
            QString kept;
            QList<int> values;
            // The plain version: units from 32 up are kept, and each one below reports its own
            // position, counted from 1, as a percentage of the full length.
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].unicode() >= 32)
                    kept += text[i];
                else
                    values << int(double(i + 1) / double(text.size()) * 100.0);
            }
            // The closing 0 is reported even when nothing was removed or the text is empty.
            values << 0;
            RecordedProgress progress;
            QCOMPARE(RemoveControlChars(text, "x", &progress), kept);
            QCOMPARE(progress.values, values);
        }
    }

    // A file's bytes prepared in one pass give the text decoded, then
    // stripped of control characters, with the same progress.
    void prepareTagTextIsDecodeThenRemove_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("<A\r\nHREF=\"caf\xC3\xA9\">\tx\x01\xF0\x9F\x98\x80");
        // The first mark is taken as the file's BOM; the second is ordinary text, and being above
        // 31 it is not removed.
        QTest::newRow("BOM, and a second one kept") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<B>\n");
        // E9 before a quote is not valid UTF-8, so the bytes are read as Windows-1252. There 80
        // and 9F are printable characters and stay, while 1F, the last control character below the
        // blank, goes.
        QTest::newRow("Windows-1252") << QByteArray("<A HREF=\"caf\xE9\">\r\n\x80\x9F\x1F");
        QTest::newRow("only control characters") << QByteArray("\r\n\t\x1F");
        QTest::newRow("empty") << QByteArray();
        // Every 37th byte becomes a < or a line end, so the control characters fall at shifting
        // places in the long text.
        QByteArray long8(200000, 'a');
        for (int i = 0; i < long8.size(); i += 37)
            long8[i] = i % 3 ? '\n' : '<';
        QTest::newRow("long") << long8;
        // Characters of two, three and four bytes, some cut where the bytes
        // are decoded a piece at a time.
        QByteArray longUtf8;
        // One group is 14 bytes long, so its characters shift against pieces of any size that is
        // not a multiple of 14.
        while (longUtf8.size() < 300000)
            longUtf8 += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n<B>";
        QTest::newRow("long UTF-8") << longUtf8;
    }
    void prepareTagTextIsDecodeThenRemove()
    {
        QFETCH(QByteArray, bytes);
        RecordedProgress onePass;
        RecordedProgress twoPasses;
        // Each way gets its own recorder, so that the captions and values can be compared call by
        // call.
        const QString prepared = prepareTagText(bytes, "Processing File 2...", &onePass);
        QCOMPARE(prepared, RemoveControlChars(platform::decodeText(bytes).text,
                                              "Processing File 2...", &twoPasses));
        QCOMPARE(onePass.captions, twoPasses.captions);
        QCOMPARE(onePass.values, twoPasses.values);
    }

    // The finder holds 64 characters at a time as bits: tags within, across
    // and longer than such blocks, and texts ending inside one, are found as
    // a search for "<" and then ">" finds them.
    void tagFinderFindsWhatSearchesFind()
    {
        // The piece of 70 is longer than a block of 64, so a tag can span blocks and a block can
        // hold neither < nor >.
        const QList<QString> pieces = {
            "<", ">", "a", "<B>", "text of some length", QString(70, u'x'), "\u00e9"};
        QRandomGenerator random(99);
        for (int round = 0; round < 200; ++round) {
            QString text;
            const int length = random.bounded(80);
            for (int i = 0; i < length; ++i)
                text += pieces[random.bounded(int(pieces.size()))];
            QList<QStringView> expected;
            // The plain search: from the next < to the first > after it, going on behind that >.
            // It stops when either is missing, so a < without a > gives no tag.
            for (qsizetype from = 0;;) {
                const qsizetype open = QStringView(text).indexOf(u'<', from);
                const qsizetype close = open < 0 ? -1 : QStringView(text).indexOf(u'>', open + 1);
                if (close < 0)
                    break;
                expected.append(QStringView(text).sliced(open, close - open + 1));
                from = close + 1;
            }
            QList<QStringView> found;
            TagFinder finder(text);
            qsizetype position = 0;
            // next() moves position past the tag it returns. An empty view means the end, which no
            // tag can be mistaken for, as even <> has two characters.
            for (QStringView tag = finder.next(position); !tag.isEmpty();
                 tag = finder.next(position))
                found.append(tag);
            QCOMPARE(found.size(), expected.size());
            // Compares addresses, not letters: the same <B> found at another place in the text
            // would be wrong. The sizes were compared first, so the index is valid in both lists.
            for (qsizetype i = 0; i < found.size(); ++i)
                QVERIFY(found[i].data() == expected[i].data() &&
                        found[i].size() == expected[i].size());
        }
    }

    void nextTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("after");
        // The last column is the position just behind the >: here < is at 2 and > at 4, so the
        // next search starts at 5.
        QTest::newRow("first tag") << "ab<B>cd<I>" << 0 << "<B>" << 5;
        QTest::newRow("from a later position") << "ab<B>cd<I>" << 5 << "<I>" << 10;
        QTest::newRow("> before < is text") << "a > b <B>" << 0 << "<B>" << 9;
        // A < in plain text opens a tag like any other: it is at 2, the first > after it at 8, and
        // the second < between them becomes part of the tag.
        QTest::newRow("< in text reaches the next >") << "x < y <B>" << 0 << "< y <B>" << 9;
        // Without a closing > the result is empty and the position stays at 3 instead of moving to
        // the end.
        QTest::newRow("no > after the <") << "<B>text <A" << 3 << "" << 3;
        QTest::newRow("no <") << "plain > text" << 0 << "" << 0;
        QTest::newRow("empty tag") << "<>" << 0 << "<>" << 2;
    }
    void nextTag()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QString, tag);
        QFETCH(int, after);
        // NextTag changes its position argument, so the int column needs a qsizetype variable of
        // its own.
        qsizetype position = start;
        QCOMPARE(NextTag(text, position).toString(), tag);
        QCOMPARE(position, qsizetype(after));
    }

    void tagParamValue_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("quoted keeps its quotes") << "<A HREF=\"a.htm\">"
                                                 << "HREF"
                                                 << "\"a.htm\"";
        QTest::newRow("unquoted ends at a blank") << "<A HREF=a.htm NAME=x>"
                                                  << "HREF"
                                                  << "a.htm";
        QTest::newRow("unquoted last ends before >") << "<A HREF=a.htm>"
                                                     << "HREF"
                                                     << "a.htm";
        // Only the search for the name ignores case; the value comes back as written.
        QTest::newRow("name in any case") << "<a href=\"A.htm\">"
                                          << "Href"
                                          << "\"A.htm\"";
        QTest::newRow("later parameter") << "<A NAME=y HREF=\"A.htm\" >"
                                         << "HREF"
                                         << "\"A.htm\"";
        QTest::newRow("blanks after =") << "<A HREF=   \"s.html\" >"
                                        << "HREF"
                                        << "\"s.html\"";
        // With no closing quote the value ends before the > and keeps its opening quote.
        QTest::newRow("unclosed quote runs to the >") << "<A HREF=\"u.html>"
                                                      << "HREF"
                                                      << "\"u.html";
        QTest::newRow("nothing after =") << "<A HREF=>"
                                         << "HREF"
                                         << "";
        QTest::newRow("only blanks after =") << "<A HREF=  >"
                                             << "HREF"
                                             << "";
        // With no = to start from, the value is read from the beginning of the tag up to the first
        // blank, so the result is <BR and not an empty text.
        QTest::newRow("no = scans from the <") << "<BR CLEAR>"
                                               << "CLEAR"
                                               << "<BR";
        QTest::newRow("no = and no blank") << "<HREF>"
                                           << "HREF"
                                           << "<HREF";
        // An empty name matches at once, so the first = in the tag decides.
        QTest::newRow("empty name: after the first =") << "<IMG SRC=x.gif>"
                                                       << ""
                                                       << "x.gif";
        // The name is searched as plain text, not as a whole word: REF is found inside XREF, whose
        // value 1 comes before that of HREF.
        QTest::newRow("name inside another word") << "<A XREF=1 HREF=2>"
                                                  << "REF"
                                                  << "1";
    }
    void tagParamValue()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(TagParamValue(tag, name), value);
    }

    void caseMappingKeepsEveryPosition()
    {
        // Full case mapping would change the length here: ß becomes SS, and İ becomes two units in
        // lower case. With equal lengths, a position found in the mapped copy also holds in the
        // original. The last character before x takes two units.
        const QString text = QString::fromUtf8("<a href=\"straße\">İ\U0001D400x</A>");
        QCOMPARE(tagUpper(text).size(), text.size());
        QCOMPARE(tagLower(text).size(), text.size());
        // Letters outside ASCII are mapped too when the result has the same length.
        QCOMPARE(tagUpper(u"<a href=\"é\">"), QString::fromUtf8("<A HREF=\"É\">"));
        QCOMPARE(tagLower(u"<A HREF=\"É\">"), QString::fromUtf8("<a href=\"é\">"));
        // An empty name counts as held by a tag with text in it, but not by an empty tag.
        QVERIFY(tagHoldsName(u"<A HREF=X>", u""));
        QVERIFY(!tagHoldsName(u"", u""));
        QVERIFY(!tagHoldsName(u"<IMG SRC=X>", u"HREF"));
    }
};

QTEST_MAIN(TagParsingTest)
#include "TagParsingTest.moc"
