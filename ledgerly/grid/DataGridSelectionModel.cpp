// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGridSelectionModel.h"

#include "ledgerly/grid/TableModel.h"

#include <algorithm>

namespace ledgerly {

// Keeps the real selection in cells_, by grid row, and gives the base class only the part that
// falls in the window, since the view's indexes reach no further. Commands from the view come in
// through select(), are translated to grid rows and join selectGrid(), which updates cells_ first
// and then calls showWindow(). Rows entering or leaving the window also trigger showWindow(), so
// the base selection is a copy rebuilt from cells_.
DataGridSelectionModel::DataGridSelectionModel(TableModel *model, QObject *parent)
    : QItemSelectionModel(model, parent), table_(model)
{
    cells_.setColumns(model->columnCount());
    // A new table has nothing selected; rows that come or go in the window
    // show what is selected of the rows now there.
    connect(model, &QAbstractItemModel::modelReset, this,
            [this] { cells_.setColumns(table_->columnCount()); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &DataGridSelectionModel::showWindow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DataGridSelectionModel::showWindow);
}

void DataGridSelectionModel::select(const QItemSelection &selection, SelectionFlags command)
{
    // During showWindow() the selection is only being displayed. Treating a call made then as a
    // command would write the window's part back into cells_.
    if (showing_) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    QList<DataGridSelection::Range> ranges;
    for (const QItemSelectionRange &range : selection) {
        if (range.isValid())
            ranges.append({table_->gridRow(range.top()), table_->gridRow(range.bottom()),
                           range.left(), range.right()});
    }
    // Called even with no ranges, because a plain Clear still has to reach cells_.
    selectGrid(ranges, command);
}

void DataGridSelectionModel::selectGrid(const QList<DataGridSelection::Range> &ranges,
                                        SelectionFlags command)
{
    cells_.apply(ranges, command, table_->gridRows());
    showWindow();
}

void DataGridSelectionModel::showWindow()
{
    const qint64 top = table_->top();
    const qint64 bottom = top + table_->rowCount() - 1;
    QItemSelection shown;
    for (const DataGridSelection::Band &band : cells_.bands()) {
        if (band.lastRow < top || band.firstRow > bottom)
            continue;
        // Cuts the band to the window and counts from its top: with top 100 and 20 rows, band
        // 90-105 becomes model rows 0 to 5.
        const int from = int(std::max(band.firstRow, top) - top);
        const int to = int(std::min(band.lastRow, bottom) - top);
        for (int column = 0; column < band.columns.size(); ++column) {
            if (!band.columns.testBit(column))
                continue;
            // Adjacent columns are joined into one range: columns 0, 1 and 3 give 0-1 and 3.
            int last = column;
            while (last + 1 < band.columns.size() && band.columns.testBit(last + 1))
                ++last;
            shown.select(table_->index(from, column), table_->index(to, last));
            column = last;
        }
    }
    showing_ = true;
    // Replaces whatever the base class held, and its change signals go out while showing_ is still
    // set.
    QItemSelectionModel::select(shown, ClearAndSelect);
    showing_ = false;
}

} // namespace ledgerly
