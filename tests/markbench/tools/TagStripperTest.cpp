// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/TagStripper.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace markbench;

namespace {

// The stripper as a person would write it from its rules: decode, split into
// lines, drop tags character by character, then trim or not.
QString referenceStrip(const QByteArray &bytes, bool includeBlankLines)
{
    // The whole input is decoded before anything is dropped, so bytes inside tags still count when
    // the code page is chosen.
    const QStringList lines = platform::splitLines(platform::decodeText(bytes).text);
    QString out;
    // The flag lives outside the line loop, so a tag left open at a line end goes on swallowing
    // text in the next lines until a '>' turns up.
    bool inTag = false;
    for (const QString &line : lines) {
        QString kept;
        for (const QChar c : line) {
            if (inTag) {
                // A '>' means something only while a tag is open. Outside a tag it reaches the
                // last branch and is kept, so "a > b" comes through unchanged.
                if (c == u'>')
                    inTag = false;
            } else if (c == u'<') {
                inTag = true;
            } else {
                kept += c;
            }
        }
        if (!includeBlankLines) {
            // Only spaces are trimmed; a tab stops the trimming. "  keep\tme \t " becomes
            // "keep\tme \t", with the last tab still there.
            while (kept.startsWith(u' '))
                kept.remove(0, 1);
            while (kept.endsWith(u' '))
                kept.chop(1);
            // A trimmed line is kept only if it has a character above 31. "\t \t" stays because
            // the space between the tabs is 32, while "\t\t" and an empty line are dropped.
            bool printable = false;
            for (const QChar c : kept)
                printable = printable || c.unicode() > 31;
            if (!printable)
                continue;
        }
        // Line ends are not copied from the input. CR, LF and CR LF all come out as CR LF, and a
        // last line without an end gets one too.
        out += kept + QStringLiteral("\r\n");
    }
    return out;
}

// Both blank-line rules on every scanning path the machine has against the
// line-by-line stripper; false, with the test failed and the input shown, at
// the first difference.
bool eachKernelMatchesTheReference(const QByteArray &input)
{
    for (const bool blank : {true, false}) {
        const QString expected = referenceStrip(input, blank);
        // The reference text is worked out once for each blank-line rule and then held against
        // each kernel, so a difference points to the kernel and not to the input.
        for (const StripKernel kernel : availableStripKernels()) {
            const QString stripped = stripTags(input, blank, kernel);
            if (stripped != expected) {
                qWarning() << "input" << input << "blank lines" << blank << "kernel" << int(kernel);
                // On a mismatch QCOMPARE executes a bare return, which a function returning bool
                // cannot contain. The lambda takes that return, and the next line then reports the
                // failure to the caller.
                [&] { QCOMPARE(stripped, expected); }();
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Checks the tag stripper in three ways: against texts written out by hand, against
// referenceStrip() on random input, and through files too large to be one short read. The table
// rows also run through the reference, so the random tests compare with something that has itself
// been checked. Random input comes from fixed seeds, so a failing page turns up again on the next
// run.
class TagStripperTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives one input and both expected texts: the first with blank lines kept and
    // nothing trimmed, the second with lines trimmed and blank ones dropped.
    void strips_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("withBlankLines");
        QTest::addColumn<QString>("withoutBlankLines");
        QTest::newRow("bold text") << QByteArray("<B>bold</B> text\r\n") << "bold text\r\n"
                                   << "bold text\r\n";
        QTest::newRow("lone > is text") << QByteArray("a > b\r\n") << "a > b\r\n"
                                        << "a > b\r\n";
        // The '<' drops " y" and stays open over the line end, then the '>' in the second line
        // closes it. What is left is "x " and " w", which trimming turns into "x" and "w".
        QTest::newRow("< opens a tag up to the next line")
            << QByteArray("x < y\r\nz > w\r\n") << "x \r\n w\r\n"
            << "x\r\nw\r\n";
        // The middle line lies wholly inside the tag, so it becomes an empty line in the first
        // text and is missing from the second. The line ends inside a tag still count.
        QTest::newRow("tag across three lines")
            << QByteArray("one<A\r\nHREF=\"x\"\r\n>two\r\nthree\r\n")
            << "one\r\n\r\ntwo\r\nthree\r\n"
            << "one\r\ntwo\r\nthree\r\n";
        // The first line strips to two spaces and a tab. Trimming leaves only the tab, which is
        // not above 31, so the line goes.
        QTest::newRow("tags, blanks and tabs")
            << QByteArray("<P> <B> \t</B>\r\n  keep\tme \t \r\n   \r\n")
            << "  \t\r\n  keep\tme \t \r\n   \r\n"
            << "keep\tme \t\r\n";
        QTest::newRow("a blank between tabs is kept")
            << QByteArray("\t \t\r\n\t\t\r\n") << "\t \t\r\n\t\t\r\n"
            << "\t \t\r\n";
        QTest::newRow("empty file") << QByteArray() << QString() << QString();
        QTest::newRow("no final line end") << QByteArray("a<b>c\r\nd") << "ac\r\nd\r\n"
                                           << "ac\r\nd\r\n";
        QTest::newRow("LF only") << QByteArray("a\n\nb\n") << "a\r\n\r\nb\r\n"
                                 << "a\r\nb\r\n";
        QTest::newRow("CR only") << QByteArray("a\r\rb\r") << "a\r\n\r\nb\r\n"
                                 << "a\r\nb\r\n";
        // The byte E9 followed by a space is not valid UTF-8, so the page is read in the
        // single-byte code page.
        QTest::newRow("Latin-1 page")
            << QByteArray("caf\xe9 <I>cr\xe8me</I>\r\n") << QString::fromUtf8("café crème\r\n")
            << QString::fromUtf8("café crème\r\n");
        QTest::newRow("UTF-8 page with BOM")
            << QByteArray("\xEF\xBB\xBF<B>\xC3\xA9</B>\r\n") << QString::fromUtf8("é\r\n")
            << QString::fromUtf8("é\r\n");
        // The whole file decides the code page, not what is left after stripping.
        QTest::newRow("invalid byte inside a tag")
            << QByteArray("<B \xff>\xC3\xA9</B>") << QString::fromUtf8("Ã©\r\n")
            << QString::fromUtf8("Ã©\r\n");
        // Comments get no treatment of their own: the '>' after "a" ends the tag, and the later
        // one in "-->" is then plain text. Entities are not decoded.
        QTest::newRow("comment cut at its first >, entities kept")
            << QByteArray("<!-- a > b -->&amp;\r\n") << " b -->&amp;\r\n"
            << "b -->&amp;\r\n";
    }
    void strips()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, withBlankLines);
        QFETCH(QString, withoutBlankLines);
        QCOMPARE(stripTags(input, true), withBlankLines);
        QCOMPARE(stripTags(input, false), withoutBlankLines);
        // The calls above leave the choice of kernel to stripTags(); these name each one the
        // machine offers, so a kernel that is not the default is tried as well.
        for (const StripKernel kernel : availableStripKernels()) {
            QCOMPARE(stripTags(input, true, kernel), withBlankLines);
            QCOMPARE(stripTags(input, false, kernel), withoutBlankLines);
        }
        // The reference has to meet the same expected texts, or agreement with it in the random
        // tests would prove little.
        QCOMPARE(referenceStrip(input, true), withBlankLines);
        QCOMPARE(referenceStrip(input, false), withoutBlankLines);
    }

    void blankLineModeKeepsOneLinePerInputLine()
    {
        // The five input lines are "<A", an empty one, "B>x", two spaces, and "y" with two spaces.
        // They end in CR LF, LF and CR by turns, and each gives one output line, even those cut by
        // the tag.
        const QByteArray input("<A\r\n\r\nB>x\n  \ry  \r\n");
        const QString out = stripTags(input, true);
        QCOMPARE(out.count(QStringLiteral("\r\n")), 5);
        QCOMPARE(out, QStringLiteral("\r\n\r\nx\r\n  \r\ny  \r\n"));
    }

    // The byte scan must give what decoding first and stripping line by line gives.
    void matchesTheLineByLineStripper()
    {
        // Long pieces make runs that the scan takes in blocks.
        const QList<QByteArray> pieces = {"<",
                                          ">",
                                          "a",
                                          " ",
                                          "\t",
                                          "\r",
                                          "\n",
                                          "\x01",
                                          "\xC3\xA9",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          "\xEF\xBB\xBF",
                                          "A fairly long run of plain text",
                                          "text > with a gt and more words",
                                          "     ",
                                          "&amp;",
                                          "\x80\xff"};
        QRandomGenerator random(4711);
        for (int round = 0; round < 400; ++round) {
            QByteArray input;
            // Every other round has no invalid byte, so both code pages are covered.
            const int choices = int(round % 2 ? pieces.size() : pieces.size() - 1);
            // The length counts pieces, not bytes, and runs from 0 to 119, so an empty input is
            // possible.
            const int length = random.bounded(120);
            for (int i = 0; i < length; ++i)
                input += pieces[random.bounded(choices)];
            // The helper has already recorded the failure, but its QCOMPARE cannot leave this
            // function. Returning here stops the test at the first bad input.
            if (!eachKernelMatchesTheReference(input))
                return;
        }
    }

    // Pages all in ASCII are taken 64 bytes at a time: tags, line ends and
    // blanks anywhere in a block or across blocks give the same text.
    void asciiPagesMatchTheLineByLineStripper()
    {
        // Keep these pieces in ASCII: one byte above 127 would turn the page into a different case
        // from the one tested here.
        const QList<QByteArray> pieces = {
            "<",  ">",    "<B>",  "</A>",  "a",     " ",         "\t",    "\r",
            "\n", "\r\n", "\x01", "     ", "words", "x > y < z", "&amp;", "<A HREF=\"p.html\">"};
        QRandomGenerator random(815);
        for (int round = 0; round < 300; ++round) {
            QByteArray input;
            const int length = random.bounded(600);
            for (int i = 0; i < length; ++i)
                input += pieces[random.bounded(int(pieces.size()))];
            if (!eachKernelMatchesTheReference(input))
                return;
        }
    }

    // A file is read and stripped a part at a time: pages of some MB, where
    // part ends fall inside characters, CR LFs and tags, give what the bytes
    // held whole give, as UTF-8 (with a BOM or not) and, when an invalid byte
    // comes late, as Windows-1252 from the start.
    void filesGiveWhatTheirBytesGive_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("late");
        QTest::newRow("UTF-8") << QByteArray() << QByteArray();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") << QByteArray();
        // The BOM promises UTF-8, but after the random text comes an E9 followed by CR, which is
        // not valid UTF-8. Text already stripped by then must come out as if the other code page
        // had been used all along.
        QTest::newRow("Windows-1252, found late")
            << QByteArray("\xEF\xBB\xBF") << QByteArray("caf\xe9");
    }
    void filesGiveWhatTheirBytesGive()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, late);
        const QList<QByteArray> pieces = {"<",
                                          ">",
                                          "<A\r\nHREF=\"x\">",
                                          " ",
                                          "  ",
                                          "\t",
                                          "\r",
                                          "\n",
                                          "\r\n",
                                          "words",
                                          "\xC3\xA9",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          "a < b",
                                          "c > d"};
        QRandomGenerator random(2024);
        QByteArray bytes = start;
        // 3 << 20 is 3,145,728 bytes. The loop stops with the first piece that reaches this size,
        // so the text may run a few bytes over.
        while (bytes.size() < (3 << 20))
            bytes += pieces[random.bounded(int(pieces.size()))];
        // The file ends without a line end, so the last line must be finished by the end of the
        // data.
        bytes += late + "\r\nlast line";
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing flushes what QFile still buffers, so the stripper finds the full page on disk.
        file.close();
        for (const bool blank : {true, false}) {
            const QString expected = referenceStrip(bytes, blank);
            for (const StripKernel kernel : availableStripKernels()) {
                const std::optional<QString> text = stripTagsFromFile(path, blank, kernel);
                QVERIFY(text);
                // The text is read only after the check above has shown there is one. The message
                // gives the number of the kernel that differed.
                QVERIFY2(*text == expected, qPrintable(QString::number(int(kernel))));
            }
        }
    }

    void unreadableFilesGiveNothing()
    {
        const QTemporaryDir dir;
        QVERIFY(!stripTagsFromFile(dir.filePath(QStringLiteral("missing.html")), true));
        // A folder exists but cannot be read as a file, and must give an empty result just as the
        // missing file does.
        QVERIFY(!stripTagsFromFile(dir.path(), true));
    }
};

QTEST_MAIN(TagStripperTest)
#include "TagStripperTest.moc"
