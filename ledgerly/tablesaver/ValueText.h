// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace tablesaver {

class OutputBuffer;

// A value as the export files write it: numbers in plain decimal with a full
// stop (the digits stored for a numeric field, the shortest exact form for a
// double), dates as YYYY-MM-DD, date and time as YYYY-MM-DD HH:MM:SS (with
// .mmm when the milliseconds are not 0), logicals as True or False, text as
// it is; null and empty as nothing. isText tells whether the writer should quote it.
QString plainValueText(const QVariant &value, const ledgerly::FieldInfo &field,
                       bool *isText = nullptr);

// A value in the Text format: text in double quotes with inner quotes doubled,
// everything else as plainValueText, in UTF-8.
void appendTextValue(OutputBuffer &out, const QVariant &value, const ledgerly::FieldInfo &field);
// The same written straight from a field's stored bytes, without building a
// value; gives exactly what appendTextValue gives for the decoded value.
void appendStoredTextValue(OutputBuffer &out, const ledgerly::FieldInfo &field,
                           QByteArrayView stored, ledgerly::CodePage codePage);

} // namespace tablesaver
