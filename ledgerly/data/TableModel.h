#pragma once

#include "ledgerly/data/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace ledgerly {

class DbfTable;

// A bound grid's view of an open table: one row per live record plus, when the
// table can be written, a last empty row that becomes a new record when a cell
// of it is filled. Accepted edits go to the table at once.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableModel(const QList<GridColumn> &columns, QObject *parent = nullptr);

    // nullptr shows an empty grid.
    void setTable(DbfTable *table);
    const QList<GridColumn> &columns() const { return columns_; }
    bool isNewRow(int row) const;
    // The row the record selector marks as current; -1 for none.
    void setCurrentRow(int row);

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

    QList<GridColumn> columns_;
    QList<int> fieldIndexes_;
    DbfTable *table_ = nullptr;
    int rows_ = 0;
    int currentRow_ = -1;
};

} // namespace ledgerly
