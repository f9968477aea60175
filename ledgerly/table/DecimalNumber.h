// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>
#include <QVariant>

#include <optional>

namespace ledgerly {

// A number kept as its decimal digits, as a dBASE field stores them, so no
// digit is lost or added on the way through a double. digits is in the plain
// form: an optional minus, no leading zeros, a full stop only between digits.
struct DecimalNumber
{
    QByteArray digits;

    double toDouble() const;
    friend bool operator==(const DecimalNumber &, const DecimalNumber &) = default;
};

// The plain form of number text: blanks around it and a leading "+" dropped,
// "5." and ".5" written out as "5" and "0.5", leading zeros dropped, and no
// minus on zero. nullopt when the text is no plain decimal number (an
// exponent, a second sign, letters).
std::optional<QByteArray> plainDecimal(QByteArrayView text);

// How many digits follow the full stop.
int decimalsOf(QByteArrayView plain);

// A QVariant holding the number; it converts to double and QString.
QVariant decimalVariant(QByteArray plainDigits);

// The digits of a number typed (in C or this desktop's form) or held as a
// whole number or DecimalNumber, in the plain form; nullopt for anything else.
std::optional<QByteArray> typedDecimal(const QVariant &value);

} // namespace ledgerly

Q_DECLARE_METATYPE(ledgerly::DecimalNumber)
