// SPDX-License-Identifier: MIT
#include "ledgerly/grid/DataGridSelection.h"

#include <algorithm>

namespace ledgerly {

// Keeps a selection over any number of rows as a short list of bands, each a run of rows with one
// set of selected columns. apply() turns a selection command into ranges and has change() work
// each into a copy of the committed bands, which then becomes the shown selection. change() leaves
// the bands sorted, disjoint, non-empty and merged where neighbours match, and the queries rely on
// that. Column sets are bit arrays of columns_ bits, so a new column count must come through here,
// which drops every band of the old size.
void DataGridSelection::setColumns(int columns)
{
    columns_ = columns;
    clear();
}

void DataGridSelection::clear()
{
    committed_.clear();
    shown_.clear();
    anchorRow_ = 0;
    anchorColumn_ = 0;
    anchorRows_ = false;
}

void DataGridSelection::change(std::vector<Band> &bands, const Range &range,
                               const QBitArray &columns, Change how)
{
    // An empty range, such as all rows of a table without rows, changes nothing.
    if (range.lastRow < range.firstRow)
        return;
    // Bands split where the range starts and ends; rows of the range no band
    // holds get an empty one, so every row of it is in exactly one band.
    std::vector<Band> out;
    out.reserve(bands.size() + 3);
    qint64 next = range.firstRow; // the first row of the range not yet in out
    const QBitArray none(columns.size());
    const auto apply = [&](Band band) {
        if (how == Change::Select)
            band.columns |= columns;
        else if (how == Change::Deselect)
            band.columns &= ~columns;
        else
            band.columns ^= columns;
        out.push_back(band);
    };
    // Take bands 0-4 and 8-9 with column 0 selected, and select column 1 in rows 3-8. The result
    // is 0-2 with column 0, 3-4 with both, 5-7 with column 1, 8 with both and 9 with column 0.
    for (const Band &band : bands) {
        if (band.lastRow < range.firstRow || band.firstRow > range.lastRow) {
            // The first band past the range: what is left of the range goes in before it to keep
            // the order, and moving next beyond the range makes this happen once.
            if (band.firstRow > range.lastRow && next <= range.lastRow) {
                apply({next, range.lastRow, none});
                next = range.lastRow + 1;
            }
            out.push_back(band);
            continue;
        }
        if (band.firstRow < range.firstRow)
            out.push_back({band.firstRow, range.firstRow - 1, band.columns});
        // Fills the gap between the part already handled and this band.
        if (next < band.firstRow)
            apply({next, band.firstRow - 1, none});
        const qint64 from = std::max(band.firstRow, range.firstRow);
        const qint64 to = std::min(band.lastRow, range.lastRow);
        apply({from, to, band.columns});
        next = to + 1;
        if (band.lastRow > range.lastRow)
            out.push_back({range.lastRow + 1, band.lastRow, band.columns});
    }
    // The range reaches past the last band, or there were no bands.
    if (next <= range.lastRow)
        apply({next, range.lastRow, none});
    // Empty bands go; neighbours that select the same columns become one.
    bands.clear();
    for (Band &band : out) {
        if (band.columns.count(true) == 0)
            continue;
        if (!bands.empty() && bands.back().lastRow + 1 == band.firstRow &&
            bands.back().columns == band.columns)
            bands.back().lastRow = band.lastRow;
        else
            bands.push_back(std::move(band));
    }
}

void DataGridSelection::apply(const QList<Range> &ranges,
                              QItemSelectionModel::SelectionFlags command, qint64 gridRows)
{
    const bool current = command.testFlag(QItemSelectionModel::Current);
    if (!current)
        committed_ = shown_;
    // Clear empties the committed part even in a Current command, so the old selection does not
    // come back with the next one.
    if (command.testFlag(QItemSelectionModel::Clear))
        committed_.clear();
    // Starting from the committed part is what lets a drag shrink. With row 2 committed, a Current
    // select of rows 2-4 followed by one of rows 2-3 leaves row 4 unselected.
    std::vector<Band> result = committed_;
    const Change how = command.testFlag(QItemSelectionModel::Toggle)     ? Change::Toggle
                       : command.testFlag(QItemSelectionModel::Deselect) ? Change::Deselect
                                                                         : Change::Select;
    // A command with none of these, such as Clear alone, still clears, commits and may move the
    // anchor, but its ranges select nothing.
    const bool changes = command & (QItemSelectionModel::Select | QItemSelectionModel::Deselect |
                                    QItemSelectionModel::Toggle);
    for (Range range : ranges) {
        if (command.testFlag(QItemSelectionModel::Rows)) {
            range.firstColumn = 0;
            range.lastColumn = columns_ - 1;
        }
        if (command.testFlag(QItemSelectionModel::Columns)) {
            range.firstRow = 0;
            range.lastRow = gridRows - 1;
        }
        range.firstColumn = std::max(range.firstColumn, 0);
        range.lastColumn = std::min(range.lastColumn, columns_ - 1);
        // A range wholly outside the columns is skipped here, before fill() gets reversed bounds.
        if (!changes || range.lastColumn < range.firstColumn)
            continue;
        QBitArray columns(columns_);
        // The end of fill() is exclusive, hence the + 1.
        columns.fill(true, range.firstColumn, range.lastColumn + 1);
        change(result, range, columns, how);
    }
    if (!current && !ranges.isEmpty()) {
        anchorRow_ = ranges.first().firstRow;
        anchorColumn_ = ranges.first().firstColumn;
        // A range over all columns counts as whole rows even without the Rows flag. In a grid of
        // one column, that is so for any cell.
        anchorRows_ =
            command.testFlag(QItemSelectionModel::Rows) ||
            (ranges.first().firstColumn <= 0 && ranges.first().lastColumn >= columns_ - 1);
    }
    shown_ = std::move(result);
    if (!current)
        committed_ = shown_;
}

DataGridSelection::Range DataGridSelection::fromAnchor(qint64 row, int column) const
{
    // The target may lie on either side of the anchor, so the ends are put in order.
    return {std::min(anchorRow_, row), std::max(anchorRow_, row), std::min(anchorColumn_, column),
            std::max(anchorColumn_, column)};
}

DataGridSelection::Range DataGridSelection::rowsFromAnchor(qint64 row) const
{
    return {std::min(anchorRow_, row), std::max(anchorRow_, row), 0, columns_ - 1};
}

const DataGridSelection::Band *DataGridSelection::bandOf(qint64 row) const
{
    // Binary search, which needs the bands sorted and disjoint: the last band starting at or
    // before the row is the only one that can hold it. With bands 0-2 and 5-9, row 4 finds 0-2,
    // which ends too early, so the answer is null.
    const auto after = std::upper_bound(shown_.begin(), shown_.end(), row,
                                        [](qint64 r, const Band &b) { return r < b.firstRow; });
    if (after == shown_.begin())
        return nullptr;
    const Band &band = *std::prev(after);
    return band.lastRow >= row ? &band : nullptr;
}

bool DataGridSelection::isSelected(qint64 row, int column) const
{
    const Band *band = bandOf(row);
    return band && column >= 0 && column < columns_ && band->columns.testBit(column);
}

bool DataGridSelection::isRowSelected(qint64 row) const
{
    const Band *band = bandOf(row);
    // Without columns no row counts as selected, though 0 of 0 would match.
    return band && columns_ > 0 && band->columns.count(true) == columns_;
}

QList<std::pair<qint64, qint64>> DataGridSelection::wholeRows() const
{
    QList<std::pair<qint64, qint64>> rows;
    for (const Band &band : shown_) {
        if (columns_ == 0 || band.columns.count(true) != columns_)
            continue;
        if (!rows.isEmpty() && rows.back().second + 1 == band.firstRow)
            rows.back().second = band.lastRow;
        else
            rows.append({band.firstRow, band.lastRow});
    }
    return rows;
}

qint64 DataGridSelection::selectedCells() const
{
    qint64 cells = 0;
    // Multiplied band by band, so a million rows cost no more than one.
    for (const Band &band : shown_)
        cells += (band.lastRow - band.firstRow + 1) * band.columns.count(true);
    return cells;
}

bool DataGridSelection::isColumnSelected(int column, qint64 gridRows) const
{
    if (column < 0 || column >= columns_)
        return false;
    qint64 next = 0;
    for (const Band &band : shown_) {
        // The bands must cover the rows from 0 without a gap, each with this column. Bands 0-4 and
        // 5-9 bring next to 10, enough for 10 rows; if the second began at 6, the answer would be
        // false.
        if (band.firstRow != next || !band.columns.testBit(column))
            return false;
        next = band.lastRow + 1;
    }
    return gridRows > 0 && next >= gridRows;
}

} // namespace ledgerly
