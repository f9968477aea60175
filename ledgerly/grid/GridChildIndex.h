// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <climits>

namespace ledgerly {

// The accessible child index of a grid cell, or of a column header for row -1;
// -1 past int's range. The grid, its table interface and its cells number alike.
inline int gridChildIndex(qint64 gridRow, int column, int columns)
{
    const qint64 index = 1 + (gridRow + 1) * columns + column;
    return index <= INT_MAX && gridRow >= -1 && column >= 0 && column < columns ? int(index) : -1;
}

} // namespace ledgerly
