// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/ExportWriter.h"

#include "ledgerly/table/FieldCodec.h"

namespace tablesaver {

// Supplies the default route from stored bytes to value(), cutting each column out by its source
// offset and width and decoding it, which relies on begin() having filled fields_.
void ExportWriter::storedValue(int column, QByteArrayView stored, ledgerly::CodePage codePage)
{
    value(column, ledgerly::decodeField(fields_[column], stored, codePage));
}

void ExportWriter::storedRecord(QByteArrayView record, ledgerly::CodePage codePage)
{
    for (int column = 0; column < fields_.size(); ++column) {
        const ledgerly::FieldInfo &field = fields_[column];
        storedValue(column, record.sliced(field.offset, field.width), codePage);
    }
}

} // namespace tablesaver
