// SPDX-License-Identifier: MIT
#include "markbench/shell/HtmlTokens.h"

#include <QTest>

using namespace markbench;

// QtTest keeps data columns in QVariant, which needs the type made known. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(HtmlScanState)

namespace {

// The spans as "part:text" words, so a case reads like the line it colours.
QString describe(const QString &line, const QList<HtmlSpan> &spans)
{
    // The part's number picks the word, so this order must match HtmlPart. A new part needs a word
    // here, or the lookup reads past the end.
    static const char *const names[] = {"tag", "name", "value", "comment", "entity"};
    QStringList words;
    for (const HtmlSpan &span : spans)
        words << QString::fromLatin1(names[int(span.part)]) + u':' +
                     line.mid(span.start, span.length);
    // Without spans the result is an empty string, which is what the plain text rows expect.
    return words.join(u' ');
}

} // namespace

class HtmlTokensTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row starts a line in a given state and names both its spans and the state handed to the
    // next line. The rows that open something and those that close it together cover text running
    // over a line break.
    void linesAreColouredByPart_data()
    {
        using S = HtmlScanState;
        QTest::addColumn<S>("start");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<S>("end");
        // A "<" followed by a blank or a digit does not begin a tag, so a line of comparisons
        // stays plain.
        QTest::newRow("plain text") << S::Text << "just text, 1 < 2 and a<3"
                                    << "" << S::Text;
        // Blanks and the equals sign belong to no span, while quotes are part of the value. The
        // closing ">" is a tag span of its own.
        QTest::newRow("tag and attributes")
            << S::Text << "<A HREF=\"x.html\" target=_top>link</A>"
            << "tag:<A name:HREF value:\"x.html\" name:target value:_top tag:> tag:</A tag:>"
            << S::Text;
        QTest::newRow("blanks around =") << S::Text << "<P ALIGN = 'center'>"
                                         << "tag:<P name:ALIGN value:'center' tag:>" << S::Text;
        // A ">" right after the equals sign closes the tag instead of being taken as a value, so
        // the next tag is read normally.
        QTest::newRow("no value") << S::Text << "<P ALIGN=><HR noshade>"
                                  << "tag:<P name:ALIGN tag:> tag:<HR name:noshade tag:>"
                                  << S::Text;
        // The slash and the ">" form one span, and the unquoted value ends at the blank before
        // them.
        QTest::newRow("self-closing")
            << S::Text << "<BR/><IMG SRC=a.gif />"
            << "tag:<BR tag:/> tag:<IMG name:SRC value:a.gif tag:/>" << S::Text;
        QTest::newRow("doctype") << S::Text << "<!DOCTYPE html>"
                                 << "tag:<!DOCTYPE name:html tag:>" << S::Text;
        QTest::newRow("comment") << S::Text << "a<!-- <B> -->b"
                                 << "comment:<!-- <B> -->" << S::Text;
        QTest::newRow("comment opens") << S::Text << "x <!-- open"
                                       << "comment:<!-- open" << S::Comment;
        QTest::newRow("inside a comment") << S::Comment << "still"
                                          << "comment:still" << S::Comment;
        QTest::newRow("comment closes") << S::Comment << "end --> <B>"
                                        << "comment:end --> tag:<B tag:>" << S::Text;
        QTest::newRow("tag opens") << S::Text << "<TABLE"
                                   << "tag:<TABLE" << S::Tag;
        // The leading blanks are left uncoloured, and the entity after the ">" shows that the scan
        // is back in plain text within the same line.
        QTest::newRow("inside a tag") << S::Tag << "  BORDER=1>&nbsp;"
                                      << "name:BORDER value:1 tag:> entity:&nbsp;" << S::Text;
        // Ending in AfterEquals rather than Tag is what lets the next line's first word, x1 in the
        // row below, count as a value and not as an attribute name.
        QTest::newRow("= at line end") << S::Text << "<P ID="
                                       << "tag:<P name:ID" << S::AfterEquals;
        QTest::newRow("after =") << S::AfterEquals << " x1>"
                                 << "value:x1 tag:>" << S::Text;
        QTest::newRow("value opens") << S::Text << "<IMG SRC=\"a"
                                     << "tag:<IMG name:SRC value:\"a" << S::DoubleQuoted;
        QTest::newRow("value closes") << S::DoubleQuoted << "b.gif\" ALT='z'>"
                                      << "value:b.gif\" name:ALT value:'z' tag:>" << S::Text;
        // Inside quotes a ">" is part of the value, so the tag stays open and the next line starts
        // in the same kind of quote.
        QTest::newRow("single-quoted opens") << S::Tag << "T='a > b"
                                             << "name:T value:'a > b" << S::SingleQuoted;
        QTest::newRow("single-quoted closes") << S::SingleQuoted << "c'>"
                                              << "value:c' tag:>" << S::Text;
        // Only the first three are entities. A bare "&", a missing semicolon, a number without
        // digits and a blank inside the name all leave the text plain.
        QTest::newRow("entities") << S::Text << "&amp; &#233; &#xE9; & c &nope &#; &#x; &l t;"
                                  << "entity:&amp; entity:&#233; entity:&#xE9;" << S::Text;
        // Nothing follows the "<" to make it a tag, so the next line still starts as text.
        QTest::newRow("end of text after <") << S::Text << "a <"
                                             << "" << S::Text;
        // Blank lines inside a comment must not end it, so the state passes through even when
        // there is nothing to scan.
        QTest::newRow("empty line keeps state") << S::Comment << ""
                                                << "" << S::Comment;
    }
    void linesAreColouredByPart()
    {
        QFETCH(HtmlScanState, start);
        QFETCH(QString, line);
        QFETCH(QString, parts);
        QFETCH(HtmlScanState, end);
        QList<HtmlSpan> spans;
        // The scan fills the spans that the next check describes, so it has to come first.
        QCOMPARE(scanHtmlLine(line, start, &spans), end);
        QCOMPARE(describe(line, spans), parts);
        // Working out only the state gives the same answer.
        QCOMPARE(scanHtmlLine(line, start, nullptr), end);
    }
};

// The test class is declared in this source file, so the generated moc code is included below it.
QTEST_MAIN(HtmlTokensTest)
#include "HtmlTokensTest.moc"
