// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"
#include "platform/core/Result.h"

#include <QByteArrayView>
#include <QVariant>

#include <bit>
#include <cstring>

namespace ledgerly {

// The high bit of each byte of the word (eight stored bytes in memory order)
// that is neither a blank nor a NUL, the bytes fields are padded with.
inline quint64 unpaddedBytes(quint64 word)
{
    constexpr quint64 lows = 0x7F7F7F7F7F7F7F7FULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    const quint64 blanks = word ^ 0x2020202020202020ULL;
    const quint64 nonZero = ((word & lows) + lows) | word;
    const quint64 nonBlank = ((blanks & lows) + lows) | blanks;
    return nonZero & nonBlank & highs;
}
// The place in the word of its first and last bytes that unpaddedBytes() marks.
inline int firstMarkedByte(quint64 marks)
{
    return (std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                       : std::countl_zero(marks)) /
           8;
}
inline int lastMarkedByte(quint64 marks)
{
    return 7 - (std::endian::native == std::endian::little ? std::countl_zero(marks)
                                                           : std::countr_zero(marks)) /
                   8;
}

// The stored bytes of a field with its padding removed: trailing blanks (and the
// NULs some writers pad with) for text, blanks on both sides for numbers.
// Inline and eight bytes a step: the export calls them for every field of
// every record, and fields are mostly padding.
inline QByteArrayView trimmedText(QByteArrayView raw)
{
    const char *begin = raw.data();
    const char *end = begin + raw.size();
    quint64 word;
    while (end - begin >= 8) {
        std::memcpy(&word, end - 8, 8);
        if (const quint64 kept = unpaddedBytes(word))
            return QByteArrayView(begin, end - 7 + lastMarkedByte(kept) - begin);
        end -= 8;
    }
    if (raw.size() >= 8 && end > begin) {
        // The field's first eight bytes: those from end on are padding.
        std::memcpy(&word, begin, 8);
        const quint64 kept = unpaddedBytes(word);
        return QByteArrayView(begin, kept ? lastMarkedByte(kept) + 1 : 0);
    }
    while (end > begin && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    return QByteArrayView(begin, end - begin);
}
inline QByteArrayView trimmedNumber(QByteArrayView raw)
{
    const char *begin = raw.data();
    const char *end = begin + raw.size();
    while (end - begin >= 8) {
        quint64 word;
        std::memcpy(&word, begin, 8);
        if (const quint64 kept = unpaddedBytes(word))
            return trimmedText(QByteArrayView(begin + firstMarkedByte(kept), end));
        begin += 8;
    }
    while (begin < end && (*begin == ' ' || *begin == '\0'))
        ++begin;
    return trimmedText(QByteArrayView(begin, end - begin));
}

// A field's value as the table gives it: QString (text, raw types); for
// numbers qint64 (whole numbers), a double where it gives back the stored
// digits at the field's decimals, else a DecimalNumber of those digits
// (short decimals written out to the field's where the field's width holds
// them; digits are never cut);
// qint64 and double for the binary integers and doubles, a DecimalNumber of
// four decimals for currency, a QDateTime (UTC) for date and time; QDate,
// bool, or nullValue() for a blank field or unreadable bytes.
QVariant decodeField(const FieldInfo &field, QByteArrayView raw, CodePage codePage);

// Writes a value into a field's bytes (field.width of them at out), padded the
// way dBASE pads: text left-aligned, numbers right-aligned. Text is parsed
// for number, date and logical fields; numbers keep the digits typed and are
// refused when they need more decimals or characters than the field has. A
// refusal is a failure whose message names the field, and leaves out untouched.
platform::Result encodeField(const FieldInfo &field, const QVariant &value, CodePage codePage,
                             char *out);

} // namespace ledgerly
