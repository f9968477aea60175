// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/GridColumn.h"

#include <QAccessible>
#include <QList>
#include <QString>
#include <QTableView>

namespace ledgerly {

class DataControl;
class DataGridSelectionModel;
class TableModel;

// A grid bound to a data control: shows its table through the given columns,
// follows and moves its current record, and deletes the rows selected with
// the record selector when Delete is pressed and the user agrees. Only the
// rows on screen are in its model; its own vertical scroll bar, keys and the
// wheel move that window over the table, so any record count costs the same.
// Its selection and what assistive tools see of it cover the whole table.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);

    void bind(DataControl *source);
    TableModel *tableModel() const { return model_; }
    DataGridSelectionModel *gridSelection() const { return selection_; }
    // The title of the grid's questions, the program's name.
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    // Deletes the records of the wholly selected rows, on screen or not;
    // false when one could not be deleted (the model has said why).
    bool deleteSelectedRows();
    // The records of the wholly selected rows.
    qint64 selectedRecords() const;

    // The grid row shown first, and moving it; rows count from 0 over the
    // whole table, the new-record row last.
    qint64 topRow() const;
    void setTopRow(qint64 row);
    // Rows that fit wholly on screen.
    int fullRows() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void verticalScrollbarAction(int action) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    void selectAll() override;

private:
    void follow(qint64 row);
    void confirmDelete();
    void fitWindow();
    void commitOpenEditor();
    void syncScrollBar();
    // The record selectors select whole rows from the anchor, by grid row.
    void selectorPressed(int section);
    void selectorEntered(int section);
    // Tells assistive tools about a cell, by its grid row.
    void tellAccessibility(QAccessible::Event event, const QModelIndex &index);
    qint64 maxTop() const;
    int barValueFor(qint64 top) const;
    qint64 topForBarValue(int value) const;

    TableModel *model_;
    DataGridSelectionModel *selection_;
    DataControl *source_ = nullptr;
    QString messageTitle_;
    qint64 currentGridRow_ = -1;
    bool moving_ = false;
    bool settingBar_ = false; // the grid itself sets its scroll bar
};

// Lets assistive tools see every grid through its own table of the whole
// table. Defined beside that interface (DataGridAccessible.cpp), so the grid's
// unit does not include the interface that includes it.
void installDataGridAccessibility();

} // namespace ledgerly
