#pragma once

#include "ledgerly/data/CodePage.h"
#include "ledgerly/data/FieldInfo.h"

#include <QByteArrayView>
#include <QVariant>

#include <optional>

namespace ledgerly {

// The stored bytes of a field with its padding removed: trailing blanks (and the
// NULs some writers pad with) for text, blanks on both sides for numbers.
QByteArrayView trimmedText(QByteArrayView raw);
QByteArrayView trimmedNumber(QByteArrayView raw);

// A field's value as the table gives it: QString (text, raw types), double or
// qint64 (numbers without decimals), QDate, bool, or nullValue() for a blank
// field, a blank or unreadable number, date or logical.
QVariant decodeField(const FieldInfo &field, QByteArrayView raw, CodePage codePage);

// Writes a value into a field's bytes (field.width of them at out), padded the
// way dBASE pads: text left-aligned, numbers right-aligned. Text is parsed
// for number, date and logical fields. On refusal returns a message naming
// the field and leaves out untouched.
std::optional<QString> encodeField(const FieldInfo &field, const QVariant &value, CodePage codePage,
                                   char *out);

} // namespace ledgerly
