// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QPointer>

namespace ledgerly {

class DataGrid;

// One cell of a DataGrid for assistive tools, by grid row, on screen or not;
// row -1 is the header of its column.
class DataGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    DataGridCellAccessible(DataGrid *grid, qint64 gridRow, int column);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override;
    bool isSelected() const override;
    QAccessibleInterface *table() const override;

    qint64 gridRow() const { return row_; }

private:
    bool isHeader() const { return row_ < 0; }
    // The cell's model row while its row is on screen, else -1.
    int shownRow() const;

    QPointer<DataGrid> grid_;
    qint64 row_;
    int column_;
};

} // namespace ledgerly
