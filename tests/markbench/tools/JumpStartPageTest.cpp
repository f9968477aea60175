// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartPage.h"

#include <QTest>

using namespace markbench;

// Checks the exact text that buildJumpStartPage returns for given settings and an optional header
// and footer. The rows of page_data drive page, which fills in only the title and the picture, so
// those pages keep the initial colours. A separate test sets all five colours and leaves the rest
// alone. Whole pages are compared, so every line end and blank line in the expected text counts.
class JumpStartPageTest : public QObject
{
    Q_OBJECT
private slots:
    void page_data()
    {
        // The rows stream their values in this column order. Header and footer each take a flag
        // and a text, so that an absent part stays distinct from an empty one.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("hasHeader");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("hasFooter");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("page");

        // Left without its closing > so that a row can add BACKGROUND first. The colours are the
        // initial ones.
        const QString body =
            "<BODY BGCOLOR=#FFFFFF TEXT=#000000 LINK=#FF0000 VLINK=#C00000 ALINK=#FF0000";
        QTest::newRow("every field empty") << ""
                                           << "" << false << "" << false << ""
                                           << "<HTML>\r\n" + body + ">\r\n</BODY>\r\n</HTML>\r\n";
        QTest::newRow("blank title has no head")
            << "   "
            << "" << false << "" << false << ""
            << "<HTML>\r\n" + body + ">\r\n</BODY>\r\n</HTML>\r\n";
        QTest::newRow("outer blanks dropped, inner kept")
            << "  My  Page  "
            << "  back ground.gif " << false << "" << false << ""
            << "<HTML>\r\n<HEAD>\r\n\t<TITLE>My  Page</TITLE>\r\n</HEAD>\r\n" + body +
                   " BACKGROUND=\"back ground.gif\">\r\n</BODY>\r\n</HTML>\r\n";
        QTest::newRow("typed picture keeps its case")
            << ""
            << "Back.Gif" << false << "" << false << ""
            << "<HTML>\r\n" + body + " BACKGROUND=\"Back.Gif\">\r\n</BODY>\r\n</HTML>\r\n";
        // The builder adds a line end after the inserted text even if it has one: the header's own
        // \r\n leaves a blank line before END HEADER, while the footer gets just one line end.
        QTest::newRow("header and footer inserted unchanged")
            << ""
            << "" << true << "<P>top</P>\r\n"
            << true << "<P>end</P>"
            << "<HTML>\r\n" + body +
                   ">\r\n<!-- BEGIN HEADER -->\r\n<P>top</P>\r\n\r\n<!-- END HEADER -->\r\n\r\n\r\n"
                   "<!-- BEGIN FOOTER -->\r\n<P>end</P>\r\n<!-- END FOOTER -->\r\n"
                   "</BODY>\r\n</HTML>\r\n";
        // The two blank lines after END HEADER come only with a header. The bare \n inside the
        // footer is not turned into \r\n.
        QTest::newRow("footer only follows the body line")
            << ""
            << "" << false << "" << true << "x\ny"
            << "<HTML>\r\n" + body +
                   ">\r\n<!-- BEGIN FOOTER -->\r\nx\ny\r\n<!-- END FOOTER -->\r\n"
                   "</BODY>\r\n</HTML>\r\n";
    }
    void page()
    {
        QFETCH(QString, title);
        QFETCH(QString, image);
        QFETCH(bool, hasHeader);
        QFETCH(QString, header);
        QFETCH(bool, hasFooter);
        QFETCH(QString, footer);
        QFETCH(QString, page);
        JumpStartSettings settings;
        settings.title = title;
        settings.image = image;
        // A false flag passes nullopt, whatever the text column holds.
        QCOMPARE(buildJumpStartPage(settings, hasHeader ? std::optional(header) : std::nullopt,
                                    hasFooter ? std::optional(footer) : std::nullopt),
                 page);
    }

    // Each part below 16 keeps its zero; red, green, blue in that order.
    void everyColourHasItsOwnAttribute()
    {
        JumpStartSettings settings;
        settings.background = 10;
        // Red is the lowest byte: 1 + 512 + 196608 is red 1, green 2, blue 3, written #010203.
        settings.text = 1 + 256 * 2 + 65536 * 3;
        settings.link = 65280;
        settings.visited = 16711680;
        // The low byte EF is red and comes first, so the page shows #EFCDAB.
        settings.active = 0xABCDEF;
        QCOMPARE(buildJumpStartPage(settings, std::nullopt, std::nullopt),
                 QString("<HTML>\r\n<BODY BGCOLOR=#0A0000 TEXT=#010203 LINK=#00FF00 VLINK=#0000FF "
                         "ALINK=#EFCDAB>\r\n</BODY>\r\n</HTML>\r\n"));
    }
};

QTEST_MAIN(JumpStartPageTest)
#include "JumpStartPageTest.moc"
