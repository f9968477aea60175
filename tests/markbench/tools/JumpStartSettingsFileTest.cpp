// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"

#include <QTest>

using namespace markbench;

namespace {

// One line per field, so a failed comparison shows what differs.
QString describe(const JumpStartSettings &s)
{
    // The brackets make outer blanks and empty texts visible in a failure message.
    return QStringLiteral("title[%1] bg %2 text %3 link %4 visited %5 active %6 "
                          "image[%7] header[%8] footer[%9]")
        .arg(s.title)
        .arg(s.background)
        .arg(s.text)
        .arg(s.link)
        .arg(s.visited)
        .arg(s.active)
        .arg(s.image, s.header, s.footer);
}

// Not the initial values, so every field a file leaves alone shows.
JumpStartSettings current()
{
    // The values differ from one another too, so a value that lands in the wrong field shows as
    // well.
    JumpStartSettings s;
    s.title = "Old";
    s.background = 1;
    s.text = 2;
    s.link = 3;
    s.visited = 4;
    s.active = 5;
    s.image = "old.gif";
    s.header = "old-head.htm";
    s.footer = "old-foot.htm";
    return s;
}

} // namespace

// Covers both directions of the settings file: formatJumpStartSettings writes the bytes, and
// parseJumpStartSettings reads bytes on top of settings passed in. Results of reading are compared
// through describe.
class JumpStartSettingsFileTest : public QObject
{
    Q_OBJECT
private slots:
    void initialSettingsAreWrittenAsNineLines()
    {
        // The order of the keys is fixed, empty texts still get their line, and the last line ends
        // in \r\n too. Colours are decimal numbers: 16777215 is 0xFFFFFF, white.
        QCOMPARE(formatJumpStartSettings(JumpStartSettings{}),
                 QByteArray("TITLE=\r\nBGCOLOR=16777215\r\nTEXT=0\r\nLINK=255\r\nVISITED=192\r\n"
                            "ACTIVE=255\r\nBGGRAPHIC=\r\nHEADER=\r\nFOOTER=\r\n"));
    }

    void textsAreWrittenAsTyped()
    {
        JumpStartSettings s = current();
        s.title = "  Caf\u00e9 = bar ";
        s.footer = " f.htm ";
        const QByteArray bytes = formatJumpStartSettings(s);
        QVERIFY(bytes.startsWith("TITLE=  Caf\xc3\xa9 = bar \r\nBGCOLOR=1\r\n"));
        QVERIFY(bytes.endsWith("\r\nHEADER=old-head.htm\r\nFOOTER= f.htm \r\n"));
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        // Builds a row's expected text from a fresh current() plus the row's own change, so each
        // field the row does not name must keep its old value.
        auto with = [](auto change) {
            JumpStartSettings s = current();
            change(s);
            return describe(s);
        };
        QTest::newRow("LINK=65280 alone")
            << QByteArray("LINK=65280\r\n") << with([](auto &s) { s.link = 65280; });
        // A key with an empty value overwrites a text; only a missing key leaves "old-head.htm" in
        // place.
        QTest::newRow("HEADER= empties the box")
            << QByteArray("HEADER=\r\n") << with([](auto &s) { s.header = ""; });
        // Keys match in any case and lose the blanks round them. Values are trimmed too but keep
        // their case, as A.GIF shows.
        QTest::newRow("lower case keys, blanks round =")
            << QByteArray("  title  =  x  \r\n bgcolor = 255\r\nBgGraphic=A.GIF\r\n")
            << with([](auto &s) {
                   s.title = "x";
                   s.background = 255;
                   s.image = "A.GIF";
               });
        // Only the first = splits the line, so the value here is "a=b = c".
        QTest::newRow("value keeps every later =")
            << QByteArray("TITLE=a=b = c\r\n") << with([](auto &s) { s.title = "a=b = c"; });
        QTest::newRow("later line wins")
            << QByteArray("LINK=1\r\nFOOTER=a\r\nLINK=2\r\n") << with([](auto &s) {
                   s.link = 2;
                   s.footer = "a";
               });
        // A colour must be a whole number from 0 to 16777215: one more is refused, and so is 12abc
        // rather than being read as 12. An empty colour also keeps the old value, unlike an empty
        // text. A bad line does not stop the lines after it.
        QTest::newRow("bad colours among good lines")
            << QByteArray("TEXT=12abc\r\nLINK=-1\r\nVISITED=16777216\r\nACTIVE=16777215\r\n"
                          "BGCOLOR=\r\nHEADER=h.htm\r\n")
            << with([](auto &s) {
                   s.active = 16777215;
                   s.header = "h.htm";
               });
        QTest::newRow("blank, unsplit, empty-key and unknown lines ignored")
            << QByteArray("\r\n   \r\nNOEQUALS\r\n=orphan\r\nCOLOR=5\r\nFOOTER=f.htm\r\n")
            << with([](auto &s) { s.footer = "f.htm"; });
        // Each kind of line end splits, even mixed in one file, and the last line counts without
        // one.
        QTest::newRow("LF, lone CR, no last line end")
            << QByteArray("TITLE=t\nLINK=7\rTEXT=8") << with([](auto &s) {
                   s.title = "t";
                   s.link = 7;
                   s.text = 8;
               });
        QTest::newRow("Windows-1252 text")
            << QByteArray("TITLE=Caf\xe9\r\n") << with([](auto &s) { s.title = "Caf\u00e9"; });
        QTest::newRow("empty file") << QByteArray() << describe(current());
    }
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Reading starts from current(), so an empty file gives back exactly those settings.
        QCOMPARE(describe(parseJumpStartSettings(bytes, current())), expected);
    }

    // Saved and loaded back, only the blanks round the texts are lost.
    void saveThenLoadKeepsTheSettings()
    {
        // Every value differs from the one in current(), so a field lost on the way would show its
        // old value. The = inside the title checks that only the first one on the line splits.
        JumpStartSettings s;
        s.title = "  Round = Trip  ";
        s.background = 10;
        s.text = 197121;
        s.link = 65280;
        s.visited = 16711680;
        s.active = 11259375;
        s.image = "Back.Gif";
        s.header = " /pages/top.htm";
        s.footer = "/pages/bottom.htm ";
        JumpStartSettings trimmed = s;
        trimmed.title = "Round = Trip";
        trimmed.header = "/pages/top.htm";
        trimmed.footer = "/pages/bottom.htm";
        QCOMPARE(describe(parseJumpStartSettings(formatJumpStartSettings(s), current())),
                 describe(trimmed));
    }
};

QTEST_MAIN(JumpStartSettingsFileTest)
#include "JumpStartSettingsFileTest.moc"
