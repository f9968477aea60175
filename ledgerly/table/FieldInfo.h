// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ledgerly {

// How a dBASE field's bytes are read: C text, N/F numbers as their digits,
// D dates, L logicals; the binary types I and + (integers), B and O
// (doubles), Y (currency), T and @ (date and time); memo block numbers and
// the like as their raw text, read-only.
enum class FieldType { Text, Number, Date, Logical, Raw, Integer, Double, Currency, DateTime };

// A B field of 8 bytes is a double; wider, it points into the memo file.
FieldType fieldTypeOf(char nativeType, int width = 0);
// False for a type whose bytes this program cannot read (a table holding one
// is refused rather than shown as raw bytes).
bool isReadableFieldType(char nativeType);
// The one width a binary type has; 0 for types of any width.
int binaryWidthOf(char nativeType);
// Why a table with such a field is refused.
QString unreadableFieldTypeText(const QString &fieldName, char nativeType);

struct FieldInfo
{
    QString name;
    char nativeType = 'C';
    FieldType type = FieldType::Text;
    int width = 0;
    int decimals = 0;
    // Byte offset in the stored record, whose first byte is the deletion flag.
    int offset = 0;
};

} // namespace ledgerly
