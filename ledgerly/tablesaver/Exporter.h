// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/TableSaverError.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ledgerly {
class RecordSet;
}

namespace tablesaver {

// What the component asks its user while it writes; the parameters are those
// of its FieldQuery and FieldValue events (see TableSaver.h).
struct ExportEvents
{
    std::function<void(int fieldIndex, QString &fieldName, int fieldType, int fieldSize,
                       int fieldDecimals, qint16 &action)>
        fieldQuery;
    std::function<void(QVariant &value, qint64 recordNumber, qint64 recordCount, int fieldIndex,
                       int fieldType, const QString &fieldName, int fieldSize, int fieldDecimals)>
        fieldValue;
};

// What FieldQuery's action asks for a field.
enum FieldAction : qint16 {
    WriteField = 0, // as it is (also any number not listed here)
    SkipField = 1,  // left out of the file
    AskValues = 2,  // each value passed through FieldValue first
};

// Writes every record of records, from the first, to outputFile in format.
// The record set's position is the same afterwards.
std::optional<ComError> exportRecords(ledgerly::RecordSet *records, const QString &outputFile,
                                      int format, const ExportEvents &events);

} // namespace tablesaver
