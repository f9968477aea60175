// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <utility>

namespace ledgerly {

class DataGrid;

// What assistive tools see of a DataGrid: a table of every row of the grid —
// the whole table and the new-record row, not only the rows on screen — whose
// cells read their records wherever they are. Its first child is the
// vertical scroll bar (a value a tool can read and set), then the column
// headers, then the cells row by row. Indexes are ints, so a table of more
// rows than an int counts shows as many as fit.
class DataGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit DataGridAccessible(DataGrid *grid);
    ~DataGridAccessible() override;
    // For QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    // The current cell while the grid has the focus.
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    DataGrid *grid() const;
    // The interface of a cell, or of a column header for row -1, made once.
    QAccessibleInterface *cell(qint64 gridRow, int column) const;
    bool changeSelection(qint64 row, int column, bool select);

    mutable QHash<std::pair<qint64, int>, QAccessible::Id> cells_;
};

} // namespace ledgerly
