// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"
#include "ledgerly/tablesaver/TableSaverError.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace tablesaver {

// Writes one export file: the fields chosen for it, then records of values,
// field by field in that order. A failure is kept and returned by the next
// endRecord() or by finish(); a writer destroyed before a successful finish()
// leaves no output file behind.
class ExportWriter
{
public:
    virtual ~ExportWriter() = default;

    virtual std::optional<ComError> begin(const QList<ledgerly::FieldInfo> &fields,
                                          const QString &tableName) = 0;
    virtual void beginRecord() = 0;
    virtual void value(int column, const QVariant &value) = 0;
    // The value as a dBASE file stores it; writers that can, format it from
    // the bytes.
    virtual void storedValue(int column, QByteArrayView stored, ledgerly::CodePage codePage);
    // Every column of a record from its stored bytes (no memo, no value
    // asked for), record holding every field.
    virtual void storedRecord(QByteArrayView record, ledgerly::CodePage codePage);
    virtual std::optional<ComError> endRecord() = 0;
    virtual std::optional<ComError> finish() = 0;

protected:
    QList<ledgerly::FieldInfo> fields_;
};

} // namespace tablesaver
