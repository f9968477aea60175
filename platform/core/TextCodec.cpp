// SPDX-License-Identifier: MIT
#include "platform/core/TextCodec.h"

#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

// 0x80..0x9F; the five unassigned bytes keep their C1 code points so they round-trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The closing NUL ends the text for startsWith() and prepend(), so both work with three bytes, the
// number decodeText() slices off.
constexpr char kBom[] = "\xEF\xBB\xBF";

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Byte 0x80 takes slot 0 and becomes U+20AC; 0xE9 lies outside the table and becomes
        // U+00E9 directly.
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

bool encodeWindows1252(const QString &text, QByteArray &out)
{
    // One byte for each UTF-16 unit. When the function returns false, out is only partly filled
    // and must not be used.
    out.resize(text.size());
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // U+0080 to U+009F are left to the table search: U+0081 is found there, U+0080 is not and
        // fails.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            dst[i] = static_cast<char>(c);
            continue;
        }
        bool found = false;
        for (size_t k = 0; k < kHighControls.size(); ++k) {
            if (kHighControls[k] == c) {
                // U+2019 sits in slot 18, so it becomes 0x92.
                dst[i] = static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    QByteArrayView body(bytes);
    if (body.startsWith(kBom)) {
        result.format.bom = true;
        body = body.sliced(3);
    }
    // Stateless makes a sequence cut off at the end an error instead of input to be continued.
    // ConvertInitialBom keeps a second BOM in the text, so that it is written back too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    // Decoding runs as the result becomes a QString, so hasError() has to be asked after this
    // line.
    QString text = decoder.decode(body);
    if (!decoder.hasError()) {
        result.text = std::move(text);
        return result;
    }
    // Starts again from all the bytes: a BOM ahead of invalid UTF-8 becomes three ordinary
    // characters, hence bom is false.
    return {decodeWindows1252(bytes), {Encoding::Windows1252, false}};
}

QByteArray encodeText(const QString &text, const TextFormat &format)
{
    if (format.encoding == Encoding::Windows1252) {
        QByteArray out;
        // On failure the partial bytes are dropped and the whole text is encoded anew below.
        if (encodeWindows1252(text, out))
            return out;
    }
    QByteArray out = text.toUtf8();
    if (format.bom)
        out.prepend(kBom);
    return out;
}

} // namespace platform
