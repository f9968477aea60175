// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/FieldInfo.h"
#include "ledgerly/table/GridColumn.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace ledgerly {

// How a grid cell shows a field value, in the system locale: Currency
// numbers as the locale's currency, other numbers as the digits stored,
// dates in the short date format, date and time with the time of day to the
// second, logicals as True or False, null as nothing.
QString cellText(const QVariant &value, const FieldInfo &field, NumberFormat format);

// The text a cell's editor starts from: numbers and dates in a form the
// table takes back unchanged.
QString cellEditText(const QVariant &value, const FieldInfo &field);

// Plain decimal digits ("-1234.50") in a locale's form ("-1,234.50").
QString localizedDigits(QByteArrayView plain, const QLocale &locale);

// "2024-12-31 23:59:59", with ".mmm" only when the milliseconds are not 0.
QString isoDateTimeText(const QDateTime &when);

} // namespace ledgerly
