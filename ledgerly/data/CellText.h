#pragma once

#include "ledgerly/data/FieldInfo.h"
#include "ledgerly/data/GridColumn.h"

#include <QString>
#include <QVariant>

namespace ledgerly {

// How a grid cell shows a field value, in the system locale: Currency
// numbers as the locale's currency, other numbers with the field's decimals,
// dates in the short date format, logicals as True or False, null as nothing.
QString cellText(const QVariant &value, const FieldInfo &field, NumberFormat format);

// The text a cell's editor starts from: numbers and dates in a form the
// table takes back unchanged.
QString cellEditText(const QVariant &value, const FieldInfo &field);

} // namespace ledgerly
