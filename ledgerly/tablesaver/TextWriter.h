// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/ExportFile.h"
#include "ledgerly/tablesaver/ExportWriter.h"

namespace tablesaver {

// Comma-separated text in the system code page (UTF-8 here): a header line of
// the field names, then a line per record, every line ended by CR LF.
class TextWriter : public ExportWriter
{
public:
    explicit TextWriter(const QString &path);

    std::optional<ComError> begin(const QList<ledgerly::FieldInfo> &fields,
                                  const QString &tableName) override;
    void beginRecord() override {}
    void value(int column, const QVariant &value) override;
    void storedValue(int column, QByteArrayView stored, ledgerly::CodePage codePage) override;
    void storedRecord(QByteArrayView record, ledgerly::CodePage codePage) override;
    std::optional<ComError> endRecord() override;
    std::optional<ComError> finish() override;

private:
    void separate(int column)
    {
        if (column > 0)
            out_.append(',');
    }

    ExportFile file_;
    OutputBuffer &out_;
    qsizetype recordBound_ = 0;
    ledgerly::CodePage tablePage_{-1};
    const std::array<ledgerly::Utf8Char, 256> *pageUtf8_ = nullptr;
    const std::array<ledgerly::Utf8Char, 256> *utf8_ = nullptr;
    bool asciiTransparent_ = false;
};

} // namespace tablesaver
