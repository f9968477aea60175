// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGridAccessible.h"

#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/DataGridCellAccessible.h"
#include "ledgerly/grid/DataGridSelectionModel.h"
#include "ledgerly/grid/GridChildIndex.h"
#include "ledgerly/grid/TableModel.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace ledgerly {

namespace {

// Lists of selected rows or cells stop here; their counts do not.
constexpr int kLongestList = 100000;

// Answers assistive tools' questions about a grid by turning child indexes, table positions,
// screen points and the focus into grid rows and columns. Apart from the scroll bar, these lookups
// end in cell(), which builds an interface on first request and keeps its id in cells_;
// modelChange() and the destructor give those interfaces back. Selection queries read the grid's
// selection model, which knows rows that are off screen, and changes go through its selectGrid().
// Inside cell() row -1 means the column headers, so cellAt() and selectRow() turn negative rows
// away. Row and cell counts are worked out in 64 bits and clamped to int.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

} // namespace

DataGridAccessible::DataGridAccessible(DataGrid *grid) : QAccessibleWidget(grid, QAccessible::Table)
{
}

DataGridAccessible::~DataGridAccessible()
{
    // The cells were registered with QAccessible under these ids, so they have to be deleted
    // through it; dropping the hash alone would leave them registered.
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *DataGridAccessible::create(const QString &className, QObject *object)
{
    auto *grid = qobject_cast<DataGrid *>(object);
    // Qt calls a factory with the class names of an object's inheritance chain in turn, so only
    // the call naming DataGrid itself is answered. Null lets Qt try its other factories.
    if (grid && className == QLatin1String(DataGrid::staticMetaObject.className()))
        return new DataGridAccessible(grid);
    return nullptr;
}

DataGrid *DataGridAccessible::grid() const
{
    return static_cast<DataGrid *>(widget());
}

QAccessibleInterface *DataGridAccessible::cell(qint64 gridRow, int column) const
{
    const int columns = grid()->tableModel()->columnCount();
    // Row -1 passes because it is the header row; anything lower, or at or past gridRows(), has no
    // cell.
    if (column < 0 || column >= columns || gridRow < -1 ||
        gridRow >= grid()->tableModel()->gridRows())
        return nullptr;
    const auto key = std::pair(gridRow, column);
    const auto kept = cells_.constFind(key);
    if (kept != cells_.constEnd()) {
        // An id may outlive its interface. If the lookup gives null, a new interface is made below
        // and its id replaces the old one under the same key.
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*kept))
            return iface;
    }
    auto *iface = new DataGridCellAccessible(grid(), gridRow, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int DataGridAccessible::childCount() const
{
    // Held as qint64 so the product below cannot overflow an int before it is clamped.
    const qint64 columns = grid()->tableModel()->columnCount();
    // One scroll bar, one row of headers, then the grid rows: 3 columns and 10 rows give 1 + 11 *
    // 3 = 34 children.
    return toInt(1 + (grid()->tableModel()->gridRows() + 1) * columns);
}

QAccessibleInterface *DataGridAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(grid()->verticalScrollBar());
    const int columns = grid()->tableModel()->columnCount();
    // With no columns the division below would be by zero.
    if (index < 0 || columns == 0)
        return nullptr;
    // Index 0 is the scroll bar, so cells start at 1, headers first. With 3 columns, index 1 gives
    // row 0 / 3 - 1 = -1, column 0, a header; index 5 gives row 4 / 3 - 1 = 0, column 1.
    return cell(qint64(index - 1) / columns - 1, (index - 1) % columns);
}

int DataGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Cells return a null object(), so they fall through to the cast below.
    if (child->object() && child->object() == grid()->verticalScrollBar())
        return 0;
    const auto *cell = dynamic_cast<const DataGridCellAccessible *>(child);
    // A cell of another grid, or one whose grid is gone and so has no parent, is not a child here.
    if (!cell || cell->parent() != this)
        return -1;
    return gridChildIndex(cell->gridRow(), cell->columnIndex(),
                          grid()->tableModel()->columnCount());
}

QAccessibleInterface *DataGridAccessible::childAt(int x, int y) const
{
    DataGrid *g = grid();
    const QPoint global(x, y);
    QScrollBar *bar = g->verticalScrollBar();
    // The point is in screen coordinates, so each part is tested in its own mapping: scroll bar,
    // then header, then the cells in the viewport.
    if (bar->isVisible() && QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).contains(global))
        return child(0);
    QHeaderView *header = g->horizontalHeader();
    const QPoint inHeader = header->mapFromGlobal(global);
    if (header->rect().contains(inHeader)) {
        const int column = header->logicalIndexAt(inHeader.x());
        // logicalIndexAt() gives -1 in the empty space beyond the last section.
        return column >= 0 ? cell(-1, column) : nullptr;
    }
    const QModelIndex index = g->indexAt(g->viewport()->mapFromGlobal(global));
    // The view's index counts rows from the top of the window; gridRow() turns that into a row of
    // the whole table, which is what cell() expects.
    return index.isValid() ? cell(g->tableModel()->gridRow(index.row()), index.column()) : nullptr;
}

QAccessibleInterface *DataGridAccessible::focusChild() const
{
    const QModelIndex current = grid()->currentIndex();
    if (!grid()->hasFocus() || !current.isValid())
        return nullptr;
    return cell(grid()->tableModel()->gridRow(current.row()), current.column());
}

void *DataGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *DataGridAccessible::cellAt(int row, int column) const
{
    // Without this test, row -1 would return a column header as if it were a cell.
    return row >= 0 ? cell(row, column) : nullptr;
}

int DataGridAccessible::columnCount() const
{
    return grid()->tableModel()->columnCount();
}

int DataGridAccessible::rowCount() const
{
    return toInt(grid()->tableModel()->gridRows());
}

int DataGridAccessible::selectedCellCount() const
{
    return toInt(grid()->gridSelection()->cells().selectedCells());
}

int DataGridAccessible::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int DataGridAccessible::selectedRowCount() const
{
    qint64 rows = 0;
    // Runs include both ends, hence the + 1. Summing them needs no list of rows, so the count is
    // not cut off at kLongestList.
    for (const auto &[first, last] : grid()->gridSelection()->cells().wholeRows())
        rows += last - first + 1;
    return toInt(rows);
}

QString DataGridAccessible::columnDescription(int column) const
{
    return grid()->tableModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString DataGridAccessible::rowDescription(int row) const
{
    Q_UNUSED(row);
    return {};
}

QList<QAccessibleInterface *> DataGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (const DataGridSelection::Band &band : grid()->gridSelection()->cells().bands()) {
        for (qint64 row = band.firstRow; row <= band.lastRow; ++row) {
            for (int column = 0; column < band.columns.size(); ++column) {
                // Tested before each cell, since a single band can cover far more rows than the
                // list may hold.
                if (cells.size() >= kLongestList)
                    return cells;
                if (!band.columns.testBit(column))
                    continue;
                // cell() gives null for a row the grid does not have, and such rows are left out.
                if (QAccessibleInterface *iface = cell(row, column))
                    cells.append(iface);
            }
        }
    }
    return cells;
}

QList<int> DataGridAccessible::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnSelected(column))
            columns.append(column);
    }
    return columns;
}

QList<int> DataGridAccessible::selectedRows() const
{
    QList<int> rows;
    for (const auto &[first, last] : grid()->gridSelection()->cells().wholeRows()) {
        // The loop counter is 64-bit so that stepping past INT_MAX ends the loop instead of
        // overflowing.
        for (qint64 row = first; row <= std::min<qint64>(last, INT_MAX); ++row) {
            if (rows.size() >= kLongestList)
                return rows;
            rows.append(int(row));
        }
    }
    return rows;
}

bool DataGridAccessible::isColumnSelected(int column) const
{
    return grid()->gridSelection()->cells().isColumnSelected(column,
                                                             grid()->tableModel()->gridRows());
}

bool DataGridAccessible::isRowSelected(int row) const
{
    return grid()->gridSelection()->cells().isRowSelected(row);
}

// A row of 0 or more means that whole row and column is ignored; a negative row means the whole of
// column. In a grid of 3 columns and 10 rows, row 4 gives the range {4, 4, 0, 2} and column 1
// gives {0, 9, 1, 1}.
bool DataGridAccessible::changeSelection(qint64 row, int column, bool select)
{
    const qint64 rows = grid()->tableModel()->gridRows();
    const int columns = columnCount();
    if (row >= rows || column >= columns)
        return false;
    const DataGridSelection::Range range =
        row >= 0 ? DataGridSelection::Range{row, row, 0, columns - 1}
                 : DataGridSelection::Range{0, rows - 1, column, column};
    // Neither command has Clear, so the rest of the selection stays. Neither has Current, so the
    // change is permanent and moves the anchor.
    grid()->gridSelection()->selectGrid({range}, select ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::Deselect);
    return true;
}

bool DataGridAccessible::selectRow(int row)
{
    return row >= 0 && changeSelection(row, 0, true);
}

bool DataGridAccessible::selectColumn(int column)
{
    return column >= 0 && changeSelection(-1, column, true);
}

bool DataGridAccessible::unselectRow(int row)
{
    return row >= 0 && changeSelection(row, 0, false);
}

bool DataGridAccessible::unselectColumn(int column)
{
    return column >= 0 && changeSelection(-1, column, false);
}

void DataGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Cells are kept by grid row and read their record when asked, so only
    // the cells of rows the grid no longer has must go.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
        return;
    const qint64 rows = grid()->tableModel()->gridRows();
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it.key().first >= rows ||
            event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) {
            // The id is read from the entry, so the interface must go before the entry is erased.
            // After a reset every cell goes, whatever its row.
            QAccessible::deleteAccessibleInterface(*it);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
}

void installDataGridAccessibility()
{
    // Install this before a tool first asks about a grid, because Qt keeps the interface it has
    // already made for an object.
    QAccessible::installFactory(&DataGridAccessible::create);
}

} // namespace ledgerly
