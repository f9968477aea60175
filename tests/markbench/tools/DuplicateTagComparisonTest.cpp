// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "platform/core/TextCodec.h"
#include "tests/support/DuplicateTagNestedScan.h"
#include "tests/support/TestSandbox.h"

#include <QRandomGenerator>
#include <QTest>

using namespace markbench;

using inkhold::test::nestedScan;
using inkhold::test::TestSandbox;

namespace {

// Checks compareTags against reports written out by hand and against nestedScan, a second
// implementation of the same comparison. Page bytes pass through prepared() first, report() builds
// the expected text, and both implementations get the same two texts and the same
// DuplicateTagOptions. The hand-written rows pin down single rules. The generated pages, run under
// the option sets of everyOption(), ask only that the two implementations agree.
const QString CrLfText = QStringLiteral("\r\n");

// Builds the expected report: heading, blank line, then one line per tag, so "<B>" under
// DUPLICATES gives "DUPLICATES\r\n\r\n<B>\r\n". An empty list still gives the heading and the
// blank line, which is not the same as an empty report.
QString report(const QString &heading, const QStringList &tags)
{
    QString text = heading + CrLfText + CrLfText;
    for (const QString &tag : tags)
        text += tag + CrLfText;
    return text;
}

// Decodes the bytes and drops the control characters. A line break leaves no blank behind, so
// "<A\r\nHREF=..." becomes "<AHREF=...", which the row with a tag across two lines relies on.
QString prepared(const QByteArray &bytes)
{
    return RemoveControlChars(platform::decodeText(bytes).text, QString());
}

// A page of tags and text drawn from pieces that meet every rule: case,
// quotes, blanks, closing tags, names inside other names, broken tags.
QString generatedPage(QRandomGenerator &random, int pieces)
{
    // Pieces can join up: "<A" followed by " HREF=\"x\">" makes one whole tag, while either alone
    // is a broken one. The sharp s is here because its upper case is two letters, which puts it
    // beside STRASSE.
    static const QStringList vocabulary = {
        "<A HREF=\"a.htm\">", "<a href=\"A.HTM\">", "<A HREF=\"a.htm\" >", "<A HREF=a.htm>",
        "<A HREF=a.htm >", "<A NAME=y HREF=\"A.htm\" >", "<A HREF=\"a.htm\" NAME=x>",
        "<IMG SRC=x.gif>", "<img src=\"X.GIF\">", "<A NAME=top>", "<a name=TOP>", "</A>", "</B>",
        "<B>", "<b>", "<BR>", "<A HREF=>", "<A HREF=  >", "<A HREF=\"open>", "<AREA XREF=1 HREF=2>",
        "<FRAME SRC=f.htm NAME=f>", "<>", " text ", " a > b ", " c < d ", "<A", " HREF=\"x\">",
        "<P ALIGN=left>", "</P>", "<A HREF=\"stra\u00DFe\">", "<A HREF=\"STRASSE\">",
        // The Kelvin sign is "k" in lower case but stays itself in upper case.
        "<A HREF=\"\u212A\">", "<a href=\"k\">"};
    QString page;
    // The draws come from the caller's generator, so a page depends on the seed and on what was
    // drawn before it. Zero pieces give an empty page.
    for (int i = 0; i < pieces; ++i)
        page += vocabulary[random.bounded(int(vocabulary.size()))];
    return page;
}

// Gives 24 option sets: 3 output choices for entire tags, and 3 for each of the 7 names when
// comparing by parameter.
QList<DuplicateTagOptions> everyOption()
{
    QList<DuplicateTagOptions> all;
    // Besides plain names there are an empty one, "REF", which is also the end of HREF and XREF,
    // and one with a letter outside ASCII.
    const QStringList names = {"HREF", "SRC", "NAME", "", "A", "REF", "\u00DFE"};
    for (const bool byParameter : {false, true}) {
        for (const QString &name : names) {
            // The name is varied only when comparing by parameter; for entire tags the first one
            // stands for all.
            if (!byParameter && name != names[0])
                continue;
            // Both outputs switched off is the one combination that is not tried.
            for (const auto &[dupe, search] :
                 {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
                DuplicateTagOptions options;
                options.byParameter = byParameter;
                options.parameterName = name;
                options.outputDuplicates = dupe;
                options.outputNonDuplicates = search;
                all << options;
            }
        }
    }
    return all;
}

// Names the option set in a failure message, because one data row runs through all the sets and
// its name does not tell which one failed.
QString describe(const DuplicateTagOptions &o)
{
    return QStringLiteral("byParameter=%1 name='%2' dupe=%3 search=%4")
        .arg(o.byParameter)
        .arg(o.parameterName)
        .arg(o.outputDuplicates)
        .arg(o.outputNonDuplicates);
}

} // namespace

// Qt Test calls a _data method first and then runs the test of the same name once for each row.
class DuplicateTagComparisonTest : public QObject
{
    Q_OBJECT
private slots:
    void reports_data()
    {
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QByteArray>("secondary");
        QTest::addColumn<QString>("parameter"); // empty: entire tag; "-": empty name
        QTest::addColumn<bool>("dupe");
        QTest::addColumn<QStringList>("duplicates");
        QTest::addColumn<QStringList>("nonDuplicates");
        // Case is folded over the whole tag, but the blank before ">" counts, so the second tag
        // has no partner.
        QTest::newRow("entire tag ignores case, not an extra blank")
            << QByteArray("<A HREF=\"a.htm\"><A HREF=\"a.htm\" >")
            << QByteArray("<a href=\"A.HTM\">") << QString() << true
            << QStringList{"<A HREF=\"a.htm\">"} << QStringList{"<A HREF=\"a.htm\" >"};
        // The IMG tag has no HREF and is expected in neither report: a tag without the named
        // parameter is passed over, not listed as a non-duplicate.
        QTest::newRow("by HREF: values without regard to case, quotes count")
            << QByteArray("<A HREF=\"a.htm\" NAME=x><A HREF=\"a.htm\" ><IMG SRC=x.gif>")
            << QByteArray("<A NAME=y HREF=\"A.htm\" ><A HREF=a.htm >") << "HREF" << true
            << QStringList{"<A HREF=\"a.htm\" NAME=x>", "<A HREF=\"a.htm\" >"} << QStringList{};
        // The quotes belong to the value, so "a.htm" with them and a.htm without them are two
        // values.
        QTest::newRow("by HREF: quoted and unquoted differ")
            << QByteArray("<A HREF=\"a.htm\" >") << QByteArray("<A HREF=a.htm >") << "HREF" << true
            << QStringList{} << QStringList{"<A HREF=\"a.htm\" >"};
        // The value ends at ">" in one text and at a blank in the other, and must come out the
        // same from both.
        QTest::newRow("unquoted value last in the tag")
            << QByteArray("<A HREF=a.htm>") << QByteArray("<a href=A.HTM >") << "HREF" << true
            << QStringList{"<A HREF=a.htm>"} << QStringList{};
        // A closing tag that opens the text is listed like any other, here as a non-duplicate
        // since "</P>" is not "<p>"; the later "</B>" and "</I>" are in neither list.
        QTest::newRow("closing tags passed over except the first")
            << QByteArray("</P><B>x</B><I></I>") << QByteArray("<p>") << QString() << true
            << QStringList{} << QStringList{"</P>", "<B>", "<I>"};
        QTest::newRow("a tag across two lines")
            << QByteArray("<A\r\nHREF=\"x\">") << QByteArray("<ahref=\"X\">") << QString() << true
            << QStringList{"<AHREF=\"x\">"} << QStringList{};
        QTest::newRow("> in text before the tag")
            << QByteArray("a > b <B>") << QByteArray("<b>") << QString() << true
            << QStringList{"<B>"} << QStringList{};
        // The matching <B> is left out of the non-duplicates although no duplicates report is
        // asked for.
        QTest::newRow("only non-duplicates: a match writes nothing")
            << QByteArray("<B><I>") << QByteArray("<b>") << QString() << false << QStringList{}
            << QStringList{"<I>"};
        // The value "x" after HREF= meets "X" after SRC=, whatever the parameter is called. <BR>
        // has no "=" and yet is listed as a non-duplicate, unlike a tag that lacks a named
        // parameter.
        QTest::newRow("empty name: every tag by the value after its first =")
            << QByteArray("<A HREF=\"x\"><BR><IMG SRC=y>") << QByteArray("<FRAME SRC=\"X\">") << "-"
            << true << QStringList{"<A HREF=\"x\">"} << QStringList{"<BR>", "<IMG SRC=y>"};
        // No tags in the primary text still gives both headings.
        QTest::newRow("empty texts") << QByteArray() << QByteArray("<B>") << QString() << true
                                     << QStringList{} << QStringList{};
    }
    void reports()
    {
        QFETCH(QByteArray, primary);
        QFETCH(QByteArray, secondary);
        QFETCH(QString, parameter);
        QFETCH(bool, dupe);
        QFETCH(QStringList, duplicates);
        QFETCH(QStringList, nonDuplicates);
        DuplicateTagOptions options;
        // An empty column means entire tags; "-" is needed to ask for a comparison by parameter
        // whose name is empty.
        options.byParameter = !parameter.isEmpty();
        options.parameterName = parameter == "-" ? QString() : parameter;
        options.outputDuplicates = dupe;
        options.outputNonDuplicates = true;
        const QString p = prepared(primary);
        const QString s = prepared(secondary);
        const DuplicateTagReports fast = compareTags(p, s, options);
        // A report that was not asked for is an empty string, without even its heading.
        QCOMPARE(fast.duplicates, dupe ? report("DUPLICATES", duplicates) : QString());
        QCOMPARE(fast.nonDuplicates, report("NON-DUPLICATES", nonDuplicates));
        const DuplicateTagReports reference = nestedScan(p, s, options);
        // Holds nestedScan to the hand-written reports as well, since matchesTheNestedScan uses it
        // as the measure.
        QCOMPARE(reference.duplicates, fast.duplicates);
        QCOMPARE(reference.nonDuplicates, fast.nonDuplicates);
    }

    void aFileAgainstItselfIsAllDuplicates()
    {
        const QString page =
            prepared(TestSandbox::readFile(TestSandbox::fixture("dupe/links1.html")));
        DuplicateTagOptions options;
        // outputDuplicates stays at its default, which has to be on for the duplicates checked
        // below to be written.
        options.outputNonDuplicates = true;
        const DuplicateTagReports reports = compareTags(page, page, options);
        QCOMPARE(reports.nonDuplicates, QString("NON-DUPLICATES\r\n\r\n"));
        QVERIFY(reports.duplicates.startsWith("DUPLICATES\r\n\r\n<HTML>\r\n<HEAD>\r\n<TITLE>\r\n"));
        QVERIFY(!reports.duplicates.contains("</"));
        QCOMPARE(reports.duplicates, nestedScan(page, page, options).duplicates);
    }

    // The hashed comparison must give the nested scan's reports exactly.
    void matchesTheNestedScan_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        const QString page1 =
            prepared(TestSandbox::readFile(TestSandbox::fixture("dupe/links1.html")));
        const QString page2 =
            prepared(TestSandbox::readFile(TestSandbox::fixture("dupe/links2.html")));
        // The reports list tags of the primary text only, so swapping the pages is a different
        // case.
        QTest::newRow("real pages") << page1 << page2;
        QTest::newRow("real pages, file 2 first") << page2 << page1;
        // Letters outside ASCII whose upper case is in it (dotless i, long s).
        const QString folding1 = "<IMG \u017FRC=\"\u0131.gif\"><img src=\"I.GIF\">"
                                 "<A HREF=\"\u017F\"><a href=\"s\"><A HREF=\"\u212A\">";
        const QString folding2 = "<img src=\"i.gif\"><IMG SRC=\"\u0131.GIF\"><a href=\"S\">"
                                 "<A HREF=\"k\"><a \u017Frc=\"I.gif\">";
        QTest::newRow("folding into ASCII") << folding1 << folding2;
        QTest::newRow("folding into ASCII, file 2 first") << folding2 << folding1;
        // Each short tag and its line end take more room than it took in the page.
        QTest::newRow("reports longer than the page")
            << QString("<b><I><>").repeated(400) << QString("<B>");
        // The fixed seed gives the same pages on every run, so a failing "generated" row can be
        // repeated by its number.
        QRandomGenerator random(2024);
        for (int i = 0; i < 60; ++i) {
            // The primary page has 1 to 40 pieces and the secondary 0 to 39, so an empty secondary
            // text can occur.
            const QString a = generatedPage(random, 1 + random.bounded(40));
            const QString b = generatedPage(random, random.bounded(40));
            QTest::addRow("generated %d", i) << a << b;
        }
    }
    void matchesTheNestedScan()
    {
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        for (const DuplicateTagOptions &options : everyOption()) {
            const DuplicateTagReports fast = compareTags(primary, secondary, options);
            const DuplicateTagReports reference = nestedScan(primary, secondary, options);
            if (fast.duplicates != reference.duplicates ||
                fast.nonDuplicates != reference.nonDuplicates) {
                // Printed before the comparisons because a failing QCOMPARE leaves the function,
                // and its own message would show neither the options nor the two pages.
                qWarning() << describe(options) << "\nprimary" << primary << "\nsecondary"
                           << secondary;
                QCOMPARE(fast.duplicates, reference.duplicates);
                QCOMPARE(fast.nonDuplicates, reference.nonDuplicates);
            }
        }
    }
};

QTEST_MAIN(DuplicateTagComparisonTest)
#include "DuplicateTagComparisonTest.moc"
