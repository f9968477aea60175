// SPDX-License-Identifier: MIT
#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"

#include <QTest>

using namespace platform;

// Pins down how file bytes become text and go back unchanged, and how line ends are split,
// detected and rewritten. Decoding yields the text together with a format, and encoding with that
// same format must reproduce the original bytes. Bytes that are not valid UTF-8 are read as
// Windows-1252, in which every byte has a character, so no input is lost.
class TextCodecTest : public QObject
{
    Q_OBJECT
private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("bom");
        QTest::newRow("ascii") << QByteArray("<B>x</B>") << QString("<B>x</B>") << 0 << false;
        QTest::newRow("utf8") << QByteArray("caf\xC3\xA9") << QStringLiteral("café") << 0 << false;
        // The mark is taken out of the text and remembered in the format, which is how encoding
        // can put it back.
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFz") << QString("z") << 0 << true;
        QTest::newRow("latin1 e-acute")
            << QByteArray("caf\xE9") << QStringLiteral("café") << 1 << false;
        QTest::newRow("1252 euro and quotes")
            << QByteArray("\x80\x93\x94") << QStringLiteral("€“”") << 1 << false;
        // These five bytes have no character in Windows-1252; each maps to the code point of equal
        // value so that it can be written back.
        QTest::newRow("1252 unassigned kept")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << 1 << false;
        // The explicit length keeps the bytes after the NUL, where a plain literal would end.
        QTest::newRow("nul bytes")
            << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString() << 0 << false;
        // One bad byte turns the whole input to Windows-1252: the mark's three bytes become
        // ordinary characters and bom stays false, so encoding doesn't write the mark twice.
        QTest::newRow("bom then invalid")
            << QByteArray("\xEF\xBB\xBF\xFF") << QStringLiteral("ï»¿ÿ") << 1 << false;
        QTest::newRow("encoded surrogate is not utf8")
            << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0€") << 1 << false;
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(bool, bom);
        const DecodedText decoded = decodeText(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(int(decoded.format.encoding), encoding);
        QCOMPARE(decoded.format.bom, bom);
        QCOMPARE(encodeText(decoded.text, decoded.format), bytes);
    }

    // The run holds stray continuation bytes such as 0x80 after 0x7F, so it cannot pass as UTF-8.
    // A size of 256 shows one character per byte.
    void everyByteRoundTripsAsWindows1252()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const DecodedText decoded = decodeText(all);
        QCOMPARE(decoded.format.encoding, Encoding::Windows1252);
        QCOMPARE(decoded.text.size(), 256);
        QCOMPARE(encodeText(decoded.text, decoded.format), all);
    }

    void textBeyond1252IsSavedAsUtf8()
    {
        const TextFormat latin{Encoding::Windows1252, false};
        QCOMPARE(encodeText(QStringLiteral("é"), latin), QByteArray("\xE9"));
        // The arrow has no Windows-1252 byte, so the whole text switches to UTF-8 and é becomes C3
        // A9 instead of E9.
        QCOMPARE(encodeText(QStringLiteral("é→"), latin), QByteArray("\xC3\xA9\xE2\x86\x92"));
    }

    // A line end closes a line rather than separating two, so a trailing one adds no empty line.
    // CR LF counts once, but LF CR counts as two ends.
    void splitsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("crlf") << QString("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf") << QString("a\nb") << QStringList{"a", "b"};
        QTest::newRow("cr") << QString("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("blank lines") << QString("\r\n\n\r") << QStringList{"", "", ""};
        QTest::newRow("lf cr is two") << QString("a\n\rb") << QStringList{"a", "", "b"};
    }
    void splitsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(text), lines);
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<QString>("written");
        QTest::newRow("lf stays lf") << QString("a\nb\n") << int(LineEnd::Lf) << QString("a\nb\n");
        QTest::newRow("crlf stays") << QString("a\r\nb") << int(LineEnd::CrLf) << QString("a\r\nb");
        QTest::newRow("mixed to crlf")
            << QString("a\r\nb\nc\rd") << int(LineEnd::CrLf) << QString("a\r\nb\r\nc\r\nd");
        // Text without a line end is reported as CRLF.
        QTest::newRow("no line end") << QString("abc") << int(LineEnd::CrLf) << QString("abc");
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(int, lineEnd);
        QFETCH(QString, written);
        QCOMPARE(int(detectLineEnd(text)), lineEnd);
        QCOMPARE(applyLineEnd(normalizeLineEnds(text), LineEnd(lineEnd)), written);
    }
};

QTEST_MAIN(TextCodecTest)
#include "TextCodecTest.moc"
