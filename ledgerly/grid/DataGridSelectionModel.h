// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/grid/DataGridSelection.h"

#include <QItemSelectionModel>

namespace ledgerly {

class TableModel;

// A grid's selection model. Whatever selects through it — the view, the
// record selectors, code — selects grid rows of the whole table, kept in
// cells(); the model's own selection is only the part of that on screen,
// shown again whenever the window over the table moves.
class DataGridSelectionModel : public QItemSelectionModel
{
    Q_OBJECT
public:
    DataGridSelectionModel(TableModel *model, QObject *parent);

    void select(const QItemSelection &selection, SelectionFlags command) override;
    using QItemSelectionModel::select;

    const DataGridSelection &cells() const { return cells_; }
    // Changes the selection by grid rows, then shows it.
    void selectGrid(const QList<DataGridSelection::Range> &ranges, SelectionFlags command);
    // Shows the rows of the window as cells() holds them.
    void showWindow();

private:
    TableModel *table_;
    DataGridSelection cells_;
    bool showing_ = false;
};

} // namespace ledgerly
