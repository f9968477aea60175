// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/WriterForFormat.h"

#include "ledgerly/tablesaver/DbaseWriter.h"
#include "ledgerly/tablesaver/ExportFormat.h"
#include "ledgerly/tablesaver/HtmlWriter.h"
#include "ledgerly/tablesaver/TextWriter.h"

namespace tablesaver {

// Picks the concrete ExportWriter for a format number and hands its ownership to the caller, who
// must test the pointer before use, because a number outside the three cases gives nullptr and not
// a default writer.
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
