// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/RecordSet.h"

namespace ledgerly {

// Presents an open table through the RecordSet cursor interface. The table is held by reference,
// so it must outlive this object. The only state kept here is a position, a name and the text of a
// read error, which exportRecords() checks after each rawRecord() and value() call.
class DbfTable;

// The record set of an open table: its live records in file order.
class TableRecordSet : public RecordSet
{
public:
    TableRecordSet(DbfTable &table, const QString &name);

    QString name() const override { return name_; }
    const QList<FieldInfo> &fields() const override;
    qint64 recordCount() const override;

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    bool bof() const override;
    bool eof() const override;
    qint64 absolutePosition() const override;
    void setAbsolutePosition(qint64 position) override;

    QVariant value(int field) override;
    QByteArrayView rawRecord() override;
    CodePage codePage() const override;
    QString readError() const override { return readError_; }

private:
    DbfTable &table_;
    QString name_;
    qint64 position_ = -1;
    QString readError_;
};

} // namespace ledgerly
