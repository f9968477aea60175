/*
 * Converts between 8-bit table text and Unicode for three code pages. Everything rests on one
 * table of 256 characters per code page, built on first use. Decoding looks bytes up in it
 * directly, the UTF-8 table is derived from it, and encoding searches a reversed copy. All these
 * tables are indexed by the CodePage value, so their order must follow the enum.
 */
#include "ledgerly/data/CodePage.h"

#include "platform/TextCodec.h"

#include <QHash>

namespace ledgerly {

namespace {

// Upper halves of the DOS code pages; the lower half is ASCII in both.
constexpr char16_t kDos437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char16_t kDos850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

std::array<char16_t, 256> makeTable(CodePage codePage)
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 128; ++b)
        table[b] = char16_t(b);
    // The DOS arrays hold only the upper half, so byte 128 is their entry 0. The Windows-1252 half
    // is asked of the platform decoder one byte at a time.
    for (int b = 128; b < 256; ++b) {
        switch (codePage) {
        case CodePage::Windows1252:
            table[b] = platform::decodeWindows1252(QByteArray(1, char(b))).at(0).unicode();
            break;
        case CodePage::Dos437:
            table[b] = kDos437High[b - 128];
            break;
        case CodePage::Dos850:
            table[b] = kDos850High[b - 128];
            break;
        }
    }
    return table;
}

// Works out the UTF-8 bytes of each character by size. 0xE9 needs two bytes, C3 A9, and 0x2500
// needs three, E2 94 80. Three are enough for any single char16_t value. Unused bytes are zero,
// and length says how many count.
std::array<Utf8Char, 256> makeUtf8Table(CodePage codePage)
{
    std::array<Utf8Char, 256> table{};
    const auto &chars = codePageCharacters(codePage);
    for (int b = 0; b < 256; ++b) {
        const char16_t c = chars[b];
        Utf8Char &out = table[b];
        if (c < 0x80) {
            out = {1, {char(c), 0, 0}};
        } else if (c < 0x800) {
            out = {2, {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}};
        } else {
            out = {
                3,
                {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}};
        }
    }
    return table;
}

// The enum value is the index, so the lists in codePageCharacters() and codePageUtf8() must name
// the code pages in the enum's order.
int tableIndex(CodePage codePage)
{
    return static_cast<int>(codePage);
}

} // namespace

CodePage codePageForLanguageDriver(int languageDriver)
{
    switch (languageDriver) {
    case 0x01:
        return CodePage::Dos437;
    case 0x02:
        return CodePage::Dos850;
    default:
        return CodePage::Windows1252;
    }
}

// The reverse of codePageForLanguageDriver() for the three known code pages. A table with an
// unknown driver byte is read as Windows-1252, so it comes back here as 0x57 and not as its own
// byte.
int languageDriverOf(CodePage codePage)
{
    switch (codePage) {
    case CodePage::Dos437:
        return 0x01;
    case CodePage::Dos850:
        return 0x02;
    case CodePage::Windows1252:
        break;
    }
    return 0x57;
}

const std::array<char16_t, 256> &codePageCharacters(CodePage codePage)
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::array<std::array<char16_t, 256>, 3> tables = {
        makeTable(CodePage::Windows1252), makeTable(CodePage::Dos437), makeTable(CodePage::Dos850)};
    return tables[tableIndex(codePage)];
}

const std::array<Utf8Char, 256> &codePageUtf8(CodePage codePage)
{
    static const std::array<std::array<Utf8Char, 256>, 3> tables = {
        makeUtf8Table(CodePage::Windows1252), makeUtf8Table(CodePage::Dos437),
        makeUtf8Table(CodePage::Dos850)};
    return tables[tableIndex(codePage)];
}

QString decodeCodePage(QByteArrayView bytes, CodePage codePage)
{
    const auto &chars = codePageCharacters(codePage);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // Each byte gives exactly one character, so every place of the uninitialized text is filled.
    // The cast matters where char is signed: byte 0xE9 would otherwise index at -23.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(chars[static_cast<unsigned char>(bytes[i])]);
    return text;
}

// Stops at the first character without a byte. The bytes encoded before it stay in the result, so
// callers must look at unencodable before using them.
EncodeResult encodeCodePage(QStringView text, CodePage codePage)
{
    static const auto reverse = [] {
        std::array<QHash<char16_t, char>, 3> maps;
        for (CodePage cp : {CodePage::Windows1252, CodePage::Dos437, CodePage::Dos850}) {
            const auto &chars = codePageCharacters(cp);
            // Runs downwards because insert() replaces an earlier entry: if two bytes share a
            // character, the lower byte wins.
            for (int b = 255; b >= 0; --b)
                maps[tableIndex(cp)].insert(chars[b], char(b));
        }
        return maps;
    }();
    const auto &map = reverse[tableIndex(codePage)];
    EncodeResult result;
    result.bytes.reserve(text.size());
    for (QChar c : text) {
        const auto found = map.constFind(c.unicode());
        if (found == map.constEnd()) {
            result.unencodable = c;
            return result;
        }
        result.bytes.append(found.value());
    }
    return result;
}

} // namespace ledgerly
