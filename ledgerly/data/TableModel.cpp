/*
 * Shows a table's records as grid rows and passes edits back to it. setTable() matches columns to
 * fields and counts the rows; data() and setData() then go through that mapping to the table,
 * which the model does not own. rows_ is the count the views have been told, so it changes only
 * inside a reset, insert or remove. After a change, noteOutdated() reports whether the table found
 * its file altered.
 */
#include "ledgerly/data/TableModel.h"

#include "ledgerly/data/CellText.h"
#include "ledgerly/data/DbfTable.h"

#include <limits>

namespace ledgerly {

namespace {

// Ten records give 11 rows when the table can be written and 10 when it is read-only. The cap lies
// one below the largest int, so that row + 1 still fits.
int rowsFor(DbfTable *table)
{
    if (!table)
        return 0;
    // Views count rows in int; a larger table shows its first rows only.
    const qint64 rows = table->rowCount() + (table->isReadOnly() ? 0 : 1);
    return int(std::min<qint64>(rows, std::numeric_limits<int>::max() - 1));
}

} // namespace

TableModel::TableModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns)
{
}

void TableModel::setTable(DbfTable *table)
{
    beginResetModel();
    table_ = table;
    fieldIndexes_.clear();
    // One entry per column, in column order; -1 marks a column whose field the table lacks, which
    // then shows empty and cannot be edited.
    for (const GridColumn &column : columns_)
        fieldIndexes_.append(table ? table->fieldIndex(column.field) : -1);
    rows_ = rowsFor(table);
    currentRow_ = -1;
    endResetModel();
}

// Compares with the table's own count, not rows_, so right after an append the filled row no
// longer counts as new.
bool TableModel::isNewRow(int row) const
{
    return table_ && !table_->isReadOnly() && row == table_->rowCount();
}

void TableModel::setCurrentRow(int row)
{
    if (row == currentRow_)
        return;
    // Both headers are repainted: the old row loses its arrow and the new one gains it.
    const int old = currentRow_;
    currentRow_ = row;
    if (old >= 0 && old < rows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_)
        emit headerDataChanged(Qt::Vertical, row, row);
}

bool TableModel::noteOutdated()
{
    if (!table_ || !table_->isOutdated())
        return false;
    emit tableOutdated();
    return true;
}

int TableModel::fieldOf(int column) const
{
    return column >= 0 && column < fieldIndexes_.size() ? fieldIndexes_[column] : -1;
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!table_ || !index.isValid())
        return {};
    const GridColumn &column = columns_[index.column()];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int field = fieldOf(index.column());
    // The new row has no record behind it yet, so the table must not be asked for its value.
    if (field < 0 || isNewRow(index.row()))
        return QString();
    const QVariant value = table_->value(index.row(), field);
    const FieldInfo &info = table_->fields()[field];
    return role == Qt::DisplayRole ? cellText(value, info, column.format)
                                   : cellEditText(value, info);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columns_.size())
            return columns_[section].caption;
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (isNewRow(section))
        return QStringLiteral("*");
    return section == currentRow_ ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int field = fieldOf(index.column());
    // Raw fields, such as memo block numbers, stay read-only even in a table that can be written.
    if (table_ && !table_->isReadOnly() && field >= 0 &&
        table_->fields()[field].type != FieldType::Raw)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!table_ || !index.isValid() || role != Qt::EditRole)
        return false;
    const int field = fieldOf(index.column());
    if (field < 0)
        return false;
    const int row = index.row();
    if (isNewRow(row)) {
        if (auto refused = table_->appendRow(field, value)) {
            emit editRefused(*refused);
            noteOutdated();
            return false;
        }
        // Rows other programs added came too; the whole table is read again.
        if (noteOutdated())
            return true;
        // The filled row keeps its index and a fresh empty row comes after it. With 10 records,
        // row 10 is filled, row 11 is inserted and rows_ goes from 11 to 12.
        beginInsertRows({}, rows_, rows_);
        rows_ = rowsFor(table_);
        endInsertRows();
        // The star moves from the filled row to the one below it.
        emit headerDataChanged(Qt::Vertical, row, row + 1);
    } else if (auto refused = table_->setValue(row, field, value)) {
        emit editRefused(*refused);
        noteOutdated();
        return false;
    }
    noteOutdated();
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

bool TableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!table_ || parent.isValid() || row < 0 || count <= 0)
        return false;
    // Works from the bottom up, so a deletion does not shift the rows still to be deleted. A
    // refusal stops the loop, and rows deleted before it stay deleted.
    for (int r = row + count - 1; r >= row; --r) {
        if (isNewRow(r))
            continue;
        // Asked before the removal is announced, so a refusal leaves no removal begun.
        if (auto refused = table_->deleteRow(r)) {
            emit editRefused(*refused);
            noteOutdated();
            return false;
        }
        beginRemoveRows({}, r, r);
        rows_ = rowsFor(table_);
        if (currentRow_ >= rows_)
            currentRow_ = -1;
        endRemoveRows();
    }
    noteOutdated();
    return true;
}

} // namespace ledgerly
