// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGridCellAccessible.h"

#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/DataGridSelectionModel.h"
#include "ledgerly/grid/GridChildIndex.h"
#include "ledgerly/grid/TableModel.h"

#include <QHeaderView>
#include <QWindow>

#include <climits>

namespace ledgerly {

// Describes one cell or column header from nothing but a grid pointer, a grid row and a column.
// Nothing is copied from the record: text, position and state are worked out at each call, so the
// object stays usable while the grid scrolls. Text and selection are looked up by grid row and
// work off screen, while position, focus and editability need the row to be in the window, which
// shownRow() decides. The grid can be destroyed or lose rows first, so isValid() comes before such
// lookups.
DataGridCellAccessible::DataGridCellAccessible(DataGrid *grid, qint64 gridRow, int column)
    : grid_(grid), row_(gridRow), column_(column)
{
}

bool DataGridCellAccessible::isValid() const
{
    // The guarded pointer turns null when the grid is destroyed. A header's row of -1 is below any
    // row count, so only its column can make it invalid.
    return grid_ && column_ < grid_->tableModel()->columnCount() &&
           row_ < grid_->tableModel()->gridRows();
}

QWindow *DataGridCellAccessible::window() const
{
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface *DataGridCellAccessible::parent() const
{
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QAccessibleInterface *DataGridCellAccessible::table() const
{
    return parent();
}

int DataGridCellAccessible::shownRow() const
{
    // Uses grid_ unchecked, so callers test isValid() first. With the window's top at 100 and 20
    // rows in it, grid row 105 gives 5 and grid row 120 gives -1.
    const TableModel *model = grid_->tableModel();
    const qint64 row = row_ - model->top();
    return row >= 0 && row < model->rowCount() ? int(row) : -1;
}

QString DataGridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
        return {};
    const TableModel *model = grid_->tableModel();
    if (isHeader())
        return model->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString();
    // gridData() takes the grid row, not a model index, so a cell outside the window still has its
    // text.
    return model->gridData(row_, column_, Qt::DisplayRole).toString();
}

QRect DataGridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    if (isHeader()) {
        QHeaderView *header = grid_->horizontalHeader();
        // The section's position is relative to the header's viewport, so it follows horizontal
        // scrolling before being mapped to the screen.
        const QRect section(header->sectionViewportPosition(column_), 0,
                            header->sectionSize(column_), header->height());
        return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
    }
    const int row = shownRow();
    // A row outside the window has no place on the screen, which the empty rectangle says.
    if (row < 0)
        return {};
    const QRect cell = grid_->visualRect(grid_->tableModel()->index(row, column_));
    return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role DataGridCellAccessible::role() const
{
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State DataGridCellAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // Headers have row -1, which shownRow() would report as off screen, so they are given row 0 to
    // stay visible.
    const int row = isHeader() ? 0 : shownRow();
    if (row < 0) {
        state.invisible = true;
        state.offscreen = true;
    }
    if (isHeader())
        return state;
    const TableModel *model = grid_->tableModel();
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // Focus and editability are asked through a model index, which exists only for rows in the
    // window; off screen both flags keep their defaults.
    if (row >= 0) {
        const QModelIndex index = model->index(row, column_);
        state.focused = grid_->hasFocus() && grid_->currentIndex() == index;
        state.readOnly = !(model->flags(index) & Qt::ItemIsEditable);
    }
    return state;
}

void *DataGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // A header does not offer the cell interface, so tools do not take it for a data cell.
    if (type == QAccessible::TableCellInterface && !isHeader())
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QList<QAccessibleInterface *> DataGridCellAccessible::columnHeaderCells() const
{
    QAccessibleInterface *grid = table();
    // The child index used below counts on a grid interface that is a table, so anything else
    // yields no headers.
    if (!grid || !grid->tableInterface())
        return {};
    const int columns = grid_->tableModel()->columnCount();
    QAccessibleInterface *header = grid->child(gridChildIndex(-1, column_, columns));
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

int DataGridCellAccessible::rowIndex() const
{
    // Rows beyond what an int holds all report INT_MAX; gridRow() keeps the exact number.
    return int(std::min<qint64>(row_, INT_MAX));
}

bool DataGridCellAccessible::isSelected() const
{
    return grid_ && !isHeader() && grid_->gridSelection()->cells().isSelected(row_, column_);
}

} // namespace ledgerly
