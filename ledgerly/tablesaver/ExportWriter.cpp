#include "ledgerly/tablesaver/ExportWriter.h"

#include "ledgerly/data/FieldCodec.h"

namespace tablesaver {

void ExportWriter::storedValue(int column, QByteArrayView stored, ledgerly::CodePage codePage)
{
    value(column, ledgerly::decodeField(fields_[column], stored, codePage));
}

} // namespace tablesaver
