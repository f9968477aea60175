// SPDX-License-Identifier: MIT
#include "ledgerly/grid/TableModel.h"

#include "ledgerly/table/CellText.h"
#include "ledgerly/table/DbfTable.h"

#include <algorithm>

namespace ledgerly {

// Presents a window of a table's grid rows to Qt's views. Moving the window, appending and
// deleting lead to refit(), which has the table settle the window's rows, clamps the top and
// announces the new row count before repainting; setTable() resets the model instead. Reads add
// top_ to a model row to get its grid row. Edits go straight to the table, and noteOutdated() then
// signals when the file has changed underneath. rows_ is the count the views were last told, so it
// changes only between a begin and an end call.
TableModel::TableModel(const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns)
{
}

void TableModel::setTable(DbfTable *table)
{
    beginResetModel();
    table_ = table;
    fieldIndexes_.clear();
    // One entry per column, in column order, so that fieldOf() can look a field up by column
    // number; without a table each is -1.
    for (const GridColumn &column : columns_)
        fieldIndexes_.append(table ? table->fieldIndex(column.field) : -1);
    top_ = 0;
    memoCells_.clear();
    // Must run after top_ is reset and before windowRows(), which relies on the rows of the window
    // having been settled.
    countWindowRows();
    rows_ = windowRows();
    currentRow_ = -1;
    endResetModel();
}

// Ten records counted so far give 11 rows, grid row 10 being the new one; an empty table still
// gives 1.
qint64 TableModel::gridRows() const
{
    if (!table_)
        return 0;
    // A read-only table keeps its new row and editable cells, so that typing
    // there is refused with a message instead of going nowhere.
    return table_->rowCountSoFar() + 1;
}

qint64 TableModel::countGridRows()
{
    if (table_)
        table_->rowCount();
    return gridRows();
}

// With top_ 100 and capacity_ 64 this asks for grid row 163, the last one the window could show.
void TableModel::countWindowRows()
{
    // Every row of the window is then there, or the table's end is known.
    if (table_)
        table_->hasRow(top_ + capacity_ - 1);
}

int TableModel::windowRows() const
{
    // With 101 grid rows, top_ 90 and capacity_ 64 the window holds 11 rows; a top_ past the end
    // gives 0, not a negative count.
    return int(std::clamp<qint64>(gridRows() - top_, 0, capacity_));
}

void TableModel::setWindow(qint64 top, int capacity)
{
    capacity = std::max(capacity, 1);
    // The count so far may still include deleted records, so refit() clamps again once the
    // window's flags are read.
    top = std::clamp<qint64>(top, 0, std::max<qint64>(gridRows() - 1, 0));
    if (top == top_ && capacity == capacity_)
        return;
    top_ = top;
    capacity_ = capacity;
    refit();
}

void TableModel::refit()
{
    countWindowRows();
    // Counting can lower gridRows(), hence the clamp after it: with top_ 50 and 40 rows left, top_
    // becomes 39, the new row.
    top_ = std::clamp<qint64>(top_, 0, std::max<qint64>(gridRows() - 1, 0));
    const int wanted = windowRows();
    // Rows are added or removed at the end, whichever grid rows really changed, since the signals
    // below make views reread the whole window. Growing from 20 to 25 announces rows 20 to 24.
    if (wanted > rows_) {
        beginInsertRows({}, rows_, wanted - 1);
        rows_ = wanted;
        endInsertRows();
    } else if (wanted < rows_) {
        beginRemoveRows({}, wanted, rows_ - 1);
        rows_ = wanted;
        endRemoveRows();
    }
    if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        // Moving the window also moves the arrow and the star, which sit in the vertical header.
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
}

bool TableModel::isNewGridRow(qint64 gridRow) const
{
    return table_ && gridRow == table_->rowCountSoFar();
}

void TableModel::setCurrentRow(qint64 gridRow)
{
    if (gridRow == currentRow_)
        return;
    const qint64 old = currentRow_;
    currentRow_ = gridRow;
    // The arrow leaves one header and enters another, so both are repainted if on screen: with
    // top_ 100 and 20 rows, grid row 105 is header 5 and 130 is skipped.
    for (const qint64 changed : {old, gridRow}) {
        const qint64 row = changed - top_;
        if (changed >= 0 && row >= 0 && row < rows_)
            emit headerDataChanged(Qt::Vertical, int(row), int(row));
    }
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
    // Also gives -1 before the first setTable(), when the list is empty, and for the column -1 of
    // an invalid index.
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
    if (!index.isValid())
        return {};
    return gridData(gridRow(index.row()), index.column(), role);
}

QVariant TableModel::gridData(qint64 gridRow, int column, int role) const
{
    if (!table_ || column < 0 || column >= columns_.size())
        return {};
    const GridColumn &shown = columns_[column];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(shown.alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int field = fieldOf(column);
    // The new row has no record behind it, so it must be caught before the table is asked for a
    // value.
    if (field < 0 || isNewGridRow(gridRow))
        return QString();
    const FieldInfo &info = table_->fields()[field];
    // Memos cannot be edited in a cell, so no role needs more than their start.
    if (info.nativeType == 'M')
        return memoCells_.text(*table_, gridRow, field);
    const QVariant value = table_->value(gridRow, field);
    return role == Qt::DisplayRole ? cellText(value, info, shown.format)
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
    // Tested first, so the new row keeps its star even when it is current.
    if (isNewRow(section))
        return QStringLiteral("*");
    return gridRow(section) == currentRow_ ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int field = fieldOf(index.column());
    // Depends on the column alone, which leaves the new row editable as well.
    if (table_ && field >= 0 && table_->fields()[field].type != FieldType::Raw)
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
        if (const platform::Result refused = table_->appendRow(field, value); refused.failed()) {
            emit editRefused(refused.text());
            noteOutdated();
            return false;
        }
        // Rows other programs added came too; the whole table is read again.
        if (noteOutdated())
            return true;
        // The record takes the new row's place and another new row follows it. If the window was
        // already full, its row count stays and refit() only repaints.
        refit();
        return true;
    }
    if (const platform::Result refused = table_->setValue(gridRow(row), field, value);
        refused.failed()) {
        emit editRefused(refused.text());
        noteOutdated();
        return false;
    }
    noteOutdated();
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

qint64 TableModel::recordsIn(qint64 first, qint64 last)
{
    if (!table_ || first < 0 || last < first)
        return 0;
    // Settles the rows up to last before they are counted. With 10 records, rows 8 to 10 give 2,
    // as row 10 is the new one.
    table_->hasRow(last);
    return std::max<qint64>(0, std::min(last, table_->rowCountSoFar() - 1) - first + 1);
}

bool TableModel::removeGridRows(qint64 first, qint64 last)
{
    if (!table_)
        return false;
    // Top-down, each deletion moving the next record into the same row.
    const qint64 count = recordsIn(first, last);
    bool written = true;
    qint64 removed = 0;
    // Rows 3 to 5 take three calls of deleteRow(3). If the second is refused, removed is 1 and
    // that record stays deleted.
    for (; removed < count; ++removed) {
        if (const platform::Result refused = table_->deleteRow(first); refused.failed()) {
            emit editRefused(refused.text());
            written = false;
            break;
        }
    }
    // A current row still in range keeps its number and so marks the record that moved up into it.
    if (currentRow_ >= gridRows())
        currentRow_ = -1;
    // Another program's changes mean the whole table is read again; otherwise
    // rows below the window move up into the room the deleted ones left.
    if (!noteOutdated() && removed > 0)
        refit();
    return written;
}

bool TableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!table_ || parent.isValid() || row < 0 || count <= 0 || row + count > rows_)
        return false;
    // With top_ 100, model rows 2 and 3 are grid rows 102 and 103.
    return removeGridRows(gridRow(row), gridRow(row + count - 1));
}

} // namespace ledgerly
