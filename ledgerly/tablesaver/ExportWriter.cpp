#include "ledgerly/tablesaver/ExportWriter.h"

#include "ledgerly/data/FieldCodec.h"
#include "ledgerly/tablesaver/DbaseWriter.h"
#include "ledgerly/tablesaver/ExportFormat.h"
#include "ledgerly/tablesaver/HtmlWriter.h"
#include "ledgerly/tablesaver/TextWriter.h"

namespace tablesaver {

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

std::unique_ptr<ExportWriter> writerForFormat(int format, const QString &outputFile)
{
    switch (format) {
    case kFormatText:
        return std::make_unique<TextWriter>(outputFile);
    case kFormatHtml:
        return std::make_unique<HtmlWriter>(outputFile);
    case kFormatDbaseIV:
        return std::make_unique<DbaseWriter>(outputFile);
    default:
        return nullptr;
    }
}

} // namespace tablesaver
