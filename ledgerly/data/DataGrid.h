#pragma once

#include "ledgerly/data/GridColumn.h"

#include <QList>
#include <QTableView>

namespace ledgerly {

class DataControl;
class TableModel;

// A grid bound to a data control: shows its table through the given columns,
// follows and moves its current record, and deletes the rows selected with
// the record selector when Delete is pressed.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    void bind(DataControl *source);
    TableModel *tableModel() const { return model_; }
    // Deletes the records of the wholly selected rows; false when one could
    // not be deleted (the model has said why).
    bool deleteSelectedRows();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void follow(qint64 row);

    TableModel *model_;
    DataControl *source_ = nullptr;
};

} // namespace ledgerly
