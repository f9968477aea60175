// SPDX-License-Identifier: MIT
#include "ledgerly/table/FieldInfo.h"

namespace ledgerly {

// Maps the one-character type codes of table fields to the way their bytes are read, to whether
// they can be read and to their fixed width. The three lookups are separate switches over the same
// codes, so a new code has to be added to each one it concerns. A code not listed comes out as
// Raw, unreadable and of width 0.
FieldType fieldTypeOf(char nativeType, int width)
{
    switch (nativeType) {
    case 'C':
        return FieldType::Text;
    case 'N':
    case 'F':
        return FieldType::Number;
    case 'D':
        return FieldType::Date;
    case 'L':
        return FieldType::Logical;
    case 'I':
    case '+':
        return FieldType::Integer;
    case 'O':
        return FieldType::Double;
    case 'B':
        // With the default width of 0 a B field counts as Raw, so callers must pass the width to
        // get a double.
        return width == 8 ? FieldType::Double : FieldType::Raw;
    case 'Y':
        return FieldType::Currency;
    case 'T':
    case '@':
        return FieldType::DateTime;
    default:
        return FieldType::Raw;
    }
}

bool isReadableFieldType(char nativeType)
{
    switch (nativeType) {
    case 'C':
    case 'N':
    case 'F':
    case 'D':
    case 'L':
    case 'I':
    case '+':
    case 'O':
    case 'B':
    case 'Y':
    case 'T':
    case '@':
    case 'M': // memo, general and picture fields name a block of the memo file
    case 'G':
    case 'P':
    case '0': // the null flags of a FoxPro table, a system field
        return true;
    default:
        return false;
    }
}

int binaryWidthOf(char nativeType)
{
    switch (nativeType) {
    case 'I':
    case '+':
        return 4;
    case 'O':
    case 'Y':
    case 'T':
    case '@':
        return 8;
    // B lands here too, as its width varies.
    default:
        return 0;
    }
}

QString unreadableFieldTypeText(const QString &fieldName, char nativeType)
{
    // Control characters, the space and bytes beyond ASCII would not show in a message, so they
    // appear as hex, for example 0x05.
    const QString type =
        nativeType > ' ' && nativeType < 0x7F
            ? QString(QLatin1Char(nativeType))
            : QStringLiteral("0x%1").arg(quint8(nativeType), 2, 16, QLatin1Char('0'));
    return QStringLiteral("Field %1 is of type %2, which this program cannot read; the table is "
                          "not opened.")
        .arg(fieldName, type);
}

} // namespace ledgerly
