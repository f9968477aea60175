#pragma once

#include <QString>

namespace ledgerly {

// How a dBASE field's bytes are read: C text, N/F numbers, D dates, L logicals;
// every other type (memo block numbers and the like) as its raw text, read-only.
enum class FieldType { Text, Number, Date, Logical, Raw };

FieldType fieldTypeOf(char nativeType);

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
