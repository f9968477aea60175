// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/GridColumn.h"
#include "ledgerly/table/MemoCells.h"

#include <QAbstractTableModel>
#include <QList>

namespace ledgerly {

class DbfTable;

// A bound grid's view of an open table. The grid has one row per live record
// plus, when the table can be written, a last empty row that becomes a new
// record when a cell of it is filled. The model holds only a window of those
// grid rows — the ones on screen — so a table of any size costs the same:
// model row r is grid row top() + r. Accepted edits go to the table at once.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    // nullptr shows an empty grid.
    void setTable(DbfTable *table);
    const QList<GridColumn> &columns() const { return columns_; }

    // All rows of the grid, the new-record row included, as far as the table
    // has counted them: records whose deletion flags are not read yet count
    // as rows until a question needs them (the rows on screen always are).
    qint64 gridRows() const;
    // The same, all flags read: the exact count.
    qint64 countGridRows();
    qint64 top() const { return top_; }
    int capacity() const { return capacity_; }
    // Shows at most capacity grid rows from top on; top is kept in range.
    void setWindow(qint64 top, int capacity);
    qint64 gridRow(int row) const { return top_ + row; }

    bool isNewRow(int row) const { return isNewGridRow(gridRow(row)); }
    bool isNewGridRow(qint64 gridRow) const;
    // What data() gives for a model row, for any grid row, on screen or not.
    QVariant gridData(qint64 gridRow, int column, int role) const;
    // Deletes the records of grid rows first to last (the new-record row is
    // passed over); false when one could not be deleted (editRefused() says
    // why), the rows above it deleted.
    bool removeGridRows(qint64 first, qint64 last);
    // How many records grid rows first to last show (the new-record row is none).
    qint64 recordsIn(qint64 first, qint64 last);
    // The grid row the record selector marks as current; -1 for none.
    void setCurrentRow(qint64 gridRow);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

signals:
    // An edit, an added row or a deletion was refused or could not be written;
    // the table is as it was.
    void editRefused(const QString &message);
    // A change found that the file no longer holds what the rows show.
    void tableOutdated();

private:
    // Emits tableOutdated() when the table found itself out of date.
    bool noteOutdated();
    int fieldOf(int column) const;
    int windowRows() const;
    // Brings the row count to what the window holds now, then repaints it.
    void refit();
    // Has the table find out which of the window's rows are there.
    void countWindowRows();

    QList<GridColumn> columns_;
    QList<int> fieldIndexes_;
    DbfTable *table_ = nullptr;
    qint64 top_ = 0;
    int capacity_ = 64;
    int rows_ = 0;
    qint64 currentRow_ = -1;
    mutable MemoCells memoCells_;
};

} // namespace ledgerly
