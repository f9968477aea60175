// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <Qt>

namespace ledgerly {

enum class NumberFormat { None, Currency };

// One column of a bound grid: what it shows of which field, and how.
struct GridColumn
{
    QString caption;
    QString field;
    Qt::Alignment alignment = Qt::AlignLeft;
    NumberFormat format = NumberFormat::None;
    int widthTwips = 0;
};

} // namespace ledgerly
