// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/ExportFile.h"
#include "ledgerly/tablesaver/ExportWriter.h"

namespace tablesaver {

// A UTF-8 HTML page holding one table: a header row of the field names, then
// a row per record, every text escaped.
class HtmlWriter : public ExportWriter
{
public:
    explicit HtmlWriter(const QString &path);

    std::optional<ComError> begin(const QList<ledgerly::FieldInfo> &fields,
                                  const QString &tableName) override;
    void beginRecord() override;
    void value(int column, const QVariant &value) override;
    std::optional<ComError> endRecord() override;
    std::optional<ComError> finish() override;

private:
    void write(const QString &text);

    ExportFile file_;
};

} // namespace tablesaver
