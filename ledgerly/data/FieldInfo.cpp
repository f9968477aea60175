/*
 * Maps a dBASE type letter to how its bytes are read; a lowercase or unknown letter counts as Raw.
 */
#include "ledgerly/data/FieldInfo.h"

namespace ledgerly {

FieldType fieldTypeOf(char nativeType)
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
    default:
        return FieldType::Raw;
    }
}

} // namespace ledgerly
