// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/ExportWriter.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <shapefil.h>

#include <memory>

namespace tablesaver {

// A dBASE IV table (Windows-1252) with the written fields: text, number, date
// and logical fields as they are (numbers with the digits stored), binary
// integers and currency as numbers, doubles and date-times as their text,
// other kinds as text fields of their width.
// Written beside the target and renamed over it once complete.
class DbaseWriter : public ExportWriter
{
public:
    explicit DbaseWriter(const QString &path);
    ~DbaseWriter() override;

    std::optional<ComError> begin(const QList<ledgerly::FieldInfo> &fields,
                                  const QString &tableName) override;
    void beginRecord() override;
    void value(int column, const QVariant &value) override;
    std::optional<ComError> endRecord() override;
    std::optional<ComError> finish() override;

private:
    QString path_;
    // Lets its file go only when it goes, and Windows renames no open file.
    std::unique_ptr<QTemporaryFile> temporary_;
    DBFHandle handle_ = nullptr;
    QList<ledgerly::FieldInfo> outFields_;
    QByteArray record_;
    qint64 records_ = 0;
    std::optional<ComError> error_;
};

} // namespace tablesaver
