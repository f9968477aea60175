/*
 * Shows a data control's table and keeps the grid's current cell and the control's current row in
 * step. The control's signals lead to follow(), which moves the cell; a move in the grid leads to
 * currentChanged(), which tells the control. bind() must be called before there is anything to
 * show or follow.
 */
#include "ledgerly/data/DataGrid.h"

#include "ledgerly/data/DataControl.h"
#include "ledgerly/data/TableModel.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace ledgerly {

DataGrid::DataGrid(const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent), model_(new TableModel(columns, this))
{
    setModel(model_);
    setGridStyle(Qt::SolidLine);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #808080; }"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);

    QHeaderView *top = horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsMovable(false);
    top->setHighlightSections(false);
    top->setStretchLastSection(false);
    // resizeSection() ignores sections the header does not have, so the model has to be set before
    // this.
    for (int i = 0; i < columns.size(); ++i)
        top->resizeSection(i, platform::twipsToPixelsX(columns[i].widthTwips));
    // The record selector column: a narrow header that marks the current row.
    QHeaderView *side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultSectionSize(fontMetrics().height() + 4);
    // Equal minimum and maximum widths pin the selector column to one size.
    side->setMinimumWidth(platform::twipsToPixelsX(270));
    side->setMaximumWidth(platform::twipsToPixelsX(270));
    side->setHighlightSections(false);
}

void DataGrid::bind(DataControl *source)
{
    source_ = source;
    // The table goes in first, because follow() checks the row against the model's row count.
    const auto reload = [this] {
        model_->setTable(source_->table());
        follow(source_->currentRow());
    };
    connect(source, &DataControl::tableChanged, this, reload);
    connect(source, &DataControl::currentRowChanged, this, &DataGrid::follow);
    // Queued: the model finds out in the middle of an edit, while the editor
    // is still open.
    connect(model_, &TableModel::tableOutdated, source, &DataControl::resync, Qt::QueuedConnection);
    reload();
}

// The model is told even when the row is out of range, but the cell then stays where it is. The
// column is kept, or is 0 when no cell was current.
void DataGrid::follow(qint64 row)
{
    model_->setCurrentRow(int(row));
    if (row < 0 || row >= model_->rowCount())
        return;
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = model_->index(int(row), column);
    // Setting the index calls currentChanged(), which reports to the source. If the source signals
    // the row back, it is already current here and the exchange ends.
    if (currentIndex().row() != row)
        setCurrentIndex(target);
    scrollTo(target);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The model's new row is not reported, so the source keeps its current row while the cell
    // stands there.
    if (source_ && current.isValid() && !model_->isNewRow(current.row()))
        source_->setCurrentRow(current.row());
}

bool DataGrid::deleteSelectedRows()
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // Deleted from the bottom up, since each removal shifts the rows below it. With rows 2 and 5
    // selected, removing 2 first would turn 5 into 4. After a failure the rows already removed
    // stay removed.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        if (!model_->removeRows(row, 1))
            return false;
    }
    if (source_ && !rows.isEmpty())
        follow(source_->currentRow());
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // While an editor is open, Delete belongs to its text. It also goes to the base class when no
    // row is selected across all its columns.
    if (event->key() == Qt::Key_Delete && state() != EditingState &&
        !selectionModel()->selectedRows().isEmpty()) {
        deleteSelectedRows();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ledgerly
