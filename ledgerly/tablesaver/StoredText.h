// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"

#include <QByteArrayView>

#include <array>
#include <bit>
#include <cstring>

namespace tablesaver {

// The export's inner loop over stored bytes, inline: it runs for every field
// of every record.

using Utf8Table = std::array<ledgerly::Utf8Char, 256>;

// Whether the code page leaves every ASCII byte as it is.
bool isAsciiTransparent(const Utf8Table &utf8);

// The high bit of each byte of the word (eight bytes of text in memory order)
// that is not plain ASCII or is a double quote; exact up to the first one.
inline quint64 specialBytes(quint64 word)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const quint64 quotes = word ^ (ones * '"');
    return (word | ((quotes - ones) & ~quotes)) & highs;
}

// Writes text (at most 2 + 3 * text.size() bytes at p, where the room is) in double quotes,
// inner quotes doubled, in UTF-8; returns the end.
inline char *writeQuotedText(char *p, QByteArrayView text, const Utf8Table &utf8,
                             bool asciiTransparent)
{
    *p++ = '"';
    const char *from = text.data();
    const char *end = from + text.size();
    while (from < end) {
        if (asciiTransparent && end - from >= 8) {
            // The plain bytes before the first special one go as a block;
            // the bytes copied past them are written over next.
            quint64 word;
            std::memcpy(&word, from, 8);
            std::memcpy(p, &word, 8);
            const quint64 special = specialBytes(word);
            const int plain = !special ? 8
                              : std::endian::native == std::endian::little
                                  ? std::countr_zero(special) / 8
                                  : std::countl_zero(special) / 8;
            p += plain;
            from += plain;
            if (plain == 8)
                continue;
        }
        const char c = *from++;
        if (asciiTransparent && static_cast<unsigned char>(c) < 0x80 && c != '"') {
            *p++ = c;
            continue;
        }
        const ledgerly::Utf8Char &u = utf8[static_cast<unsigned char>(c)];
        if (c == '"')
            *p++ = '"';
        std::memcpy(p, u.bytes, 3);
        p += u.length;
    }
    *p++ = '"';
    return p;
}

// A stored number, blanks trimmed, that is already what the export writes:
// the plain form (an optional minus, no leading zeros, a full stop only
// between digits, no minus on zero) with at least the field's decimals.
inline bool isPlainStoredNumber(QByteArrayView text, int decimals)
{
    const char *p = text.data();
    const char *end = p + text.size();
    const bool negative = p < end && *p == '-';
    p += negative ? 1 : 0;
    const char *digits = p;
    bool nonZero = false;
    while (p < end && unsigned(*p - '0') <= 9)
        nonZero |= *p++ != '0';
    const qsizetype whole = p - digits;
    if (whole == 0 || (whole > 1 && *digits == '0'))
        return false;
    qsizetype fraction = 0;
    if (p < end && *p == '.') {
        const char *start = ++p;
        while (p < end && unsigned(*p - '0') <= 9)
            nonZero |= *p++ != '0';
        fraction = p - start;
        if (fraction == 0)
            return false;
    }
    return p == end && fraction >= decimals && (nonZero || !negative);
}

} // namespace tablesaver
