// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/FieldInfo.h"
#include "platform/core/Result.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace ledgerly {

// The binary field types: FoxPro's I (little-endian int32), B (double),
// Y (int64 in ten-thousandths) and T (Julian day and milliseconds since
// midnight, two little-endian int32), and dBASE 7's +, O and @, stored
// big-endian with the sign bit flipped so the bytes sort as the values do
// (@ holds the milliseconds since the day before 0001-01-01 as such a double).
bool isBinaryFieldType(FieldType type);

QVariant decodeBinaryField(const FieldInfo &field, QByteArrayView raw);

// value: an invalid QVariant for a blank field (zero bytes), else typed text
// or a value of the field's kind. + and @ are the table's own and refused.
platform::Result encodeBinaryField(const FieldInfo &field, const QVariant &value, char *out);

} // namespace ledgerly
