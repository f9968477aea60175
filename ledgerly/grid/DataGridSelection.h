// SPDX-License-Identifier: MIT
#pragma once

#include <QBitArray>
#include <QItemSelectionModel>
#include <QList>

#include <utility>
#include <vector>

namespace ledgerly {

// The cells selected in a grid, by grid row over the whole table — not only
// the rows on screen — with the anchor a Shift selection extends from. It
// follows QItemSelectionModel's commands: a command with Current replaces
// what the last such command added, any other first makes that permanent.
class DataGridSelection
{
public:
    struct Range
    {
        qint64 firstRow = 0;
        qint64 lastRow = -1;
        int firstColumn = 0;
        int lastColumn = -1;
    };
    // A run of rows whose selected columns are the same.
    struct Band
    {
        qint64 firstRow;
        qint64 lastRow;
        QBitArray columns;
    };

    void setColumns(int columns);
    void clear();

    // Rows (or Columns) in the command widen the ranges to whole rows (or
    // columns of the gridRows rows). A command without Current moves the
    // anchor to the first range's top left cell; with Rows, the anchor is a
    // record selector's, and what extends from it selects whole rows.
    void apply(const QList<Range> &ranges, QItemSelectionModel::SelectionFlags command,
               qint64 gridRows);
    // The cells from the anchor to the given one.
    Range fromAnchor(qint64 row, int column) const;
    // Whole rows from the anchor's row to the given one.
    Range rowsFromAnchor(qint64 row) const;
    bool anchorSelectsRows() const { return anchorRows_; }

    const std::vector<Band> &bands() const { return shown_; }
    bool isSelected(qint64 row, int column) const;
    bool isRowSelected(qint64 row) const;
    // Runs of wholly selected rows, first and last, top down.
    QList<std::pair<qint64, qint64>> wholeRows() const;
    qint64 selectedCells() const;
    bool isColumnSelected(int column, qint64 gridRows) const;

private:
    enum class Change { Select, Deselect, Toggle };
    static void change(std::vector<Band> &bands, const Range &range, const QBitArray &columns,
                       Change how);
    const Band *bandOf(qint64 row) const;

    int columns_ = 0;
    std::vector<Band> committed_; // what stays when a Current command replaces its part
    std::vector<Band> shown_;     // the selection
    qint64 anchorRow_ = 0;
    int anchorColumn_ = 0;
    bool anchorRows_ = false;
};

} // namespace ledgerly
