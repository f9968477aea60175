// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"
#include "platform/core/Result.h"

#include <QByteArrayView>
#include <QVariant>

#include <cstring>

namespace ledgerly {

// The stored bytes of a field with its padding removed: trailing blanks (and the
// NULs some writers pad with) for text, blanks on both sides for numbers.
// Inline: the export calls them for every field of every record.
inline QByteArrayView trimmedText(QByteArrayView raw)
{
    const char *begin = raw.data();
    const char *end = begin + raw.size();
    // Eight blanks at a time first: fields are mostly padding.
    while (end - begin >= 8 && std::memcmp(end - 8, "        ", 8) == 0)
        end -= 8;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    return QByteArrayView(begin, end - begin);
}
inline QByteArrayView trimmedNumber(QByteArrayView raw)
{
    const char *begin = raw.data();
    const char *end = begin + raw.size();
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
