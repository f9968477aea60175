// SPDX-License-Identifier: MIT
#include "ledgerly/table/TableRecordSet.h"

#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/NullValue.h"

#include <algorithm>

namespace ledgerly {

TableRecordSet::TableRecordSet(DbfTable &table, const QString &name) : table_(table), name_(name)
{
    moveFirst();
}

const QList<FieldInfo> &TableRecordSet::fields() const
{
    return table_.fields();
}

qint64 TableRecordSet::recordCount() const
{
    return table_.rowCount();
}

// The moves ask the table only whether a row is there, so walking from the
// first record never waits for the deletion flags of the whole file.
void TableRecordSet::moveFirst()
{
    position_ = table_.hasRow(0) ? 0 : -1;
}

void TableRecordSet::moveLast()
{
    position_ = recordCount() - 1;
}

void TableRecordSet::moveNext()
{
    if (position_ < 0 || table_.hasRow(position_))
        ++position_;
}

void TableRecordSet::movePrevious()
{
    position_ = std::max<qint64>(std::min(position_, absolutePosition()) - 1, -1);
}

bool TableRecordSet::bof() const
{
    return position_ < 0 || !table_.hasRow(0);
}

bool TableRecordSet::eof() const
{
    return !table_.hasRow(std::max<qint64>(position_, 0));
}

qint64 TableRecordSet::absolutePosition() const
{
    return position_ < 0 || table_.hasRow(position_) ? position_ : recordCount();
}

void TableRecordSet::setAbsolutePosition(qint64 position)
{
    position_ = position < 0 ? -1 : table_.hasRow(position) ? position : recordCount();
}

QByteArrayView TableRecordSet::rawRecord()
{
    // Between BOF and EOF: rows run from 0 without a gap.
    if (position_ < 0 || !table_.hasRow(position_))
        return {};
    const platform::Expected<QByteArrayView> raw = table_.rawRow(position_);
    readError_ = raw.text();
    return raw.failed() ? QByteArrayView() : raw.value();
}

QVariant TableRecordSet::value(int field)
{
    const QByteArrayView raw = rawRecord();
    if (raw.isEmpty() || field < 0 || field >= fields().size())
        return nullValue();
    const FieldInfo &info = fields()[field];
    return table_.decode(field, raw.sliced(info.offset, info.width));
}

CodePage TableRecordSet::codePage() const
{
    return table_.codePage();
}

} // namespace ledgerly
