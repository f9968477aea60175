/*
 * Walks a table's records with a cursor and reads fields from the current one. position_ runs from
 * -1, before the first record, to the record count, past the last. The count is asked of the table
 * at each use, so the cursor follows a table that grows or shrinks. value() takes its bytes from
 * rawRecord(), which also keeps the read error.
 */
#include "ledgerly/data/TableRecordSet.h"

#include "ledgerly/data/DbfTable.h"
#include "ledgerly/data/FieldCodec.h"
#include "ledgerly/data/NullValue.h"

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

void TableRecordSet::moveFirst()
{
    position_ = recordCount() > 0 ? 0 : -1;
}

void TableRecordSet::moveLast()
{
    // An empty table gives -1, as in moveFirst().
    position_ = recordCount() - 1;
}

void TableRecordSet::moveNext()
{
    position_ = std::min(position_ + 1, recordCount());
}

void TableRecordSet::movePrevious()
{
    // Clamped to the count first: from position 10 in a table cut to 4 records, this steps to 3.
    position_ = std::max<qint64>(std::min(position_, recordCount()) - 1, -1);
}

bool TableRecordSet::bof() const
{
    // Without records both bof() and eof() are true.
    return position_ < 0 || recordCount() == 0;
}

bool TableRecordSet::eof() const
{
    return recordCount() == 0 || position_ >= recordCount();
}

qint64 TableRecordSet::absolutePosition() const
{
    return std::min(position_, recordCount());
}

void TableRecordSet::setAbsolutePosition(qint64 position)
{
    position_ = std::clamp<qint64>(position, -1, recordCount());
}

QByteArrayView TableRecordSet::rawRecord()
{
    if (bof() || eof())
        return {};
    // Cleared only when a record is read; a call at either end leaves the earlier error.
    readError_.clear();
    return table_.rawRow(position_, &readError_);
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
