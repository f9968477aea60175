// SPDX-License-Identifier: MIT
#include "ledgerly/table/CellText.h"

#include "ledgerly/table/DecimalNumber.h"
#include "ledgerly/table/NullValue.h"

#include <QDate>

namespace ledgerly {

namespace {

// Turns field values into cell text, in one form for reading and another for editing. cellText()
// follows the system locale and the column's number format, while cellEditText() keeps to forms
// that are the same in every locale. Both give empty text for invalid and null values, and both
// test for DecimalNumber ahead of their switch, whose cases name only built-in types.
bool isDecimal(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<DecimalNumber>();
}

QString shortestText(double number, const QLocale &locale)
{
    // Negative zero equals 0 too, so it is replaced and shows no minus sign.
    return locale.toString(number == 0 ? 0.0 : number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString localizedDigits(QByteArrayView plain, const QLocale &locale)
{
    const bool negative = plain.startsWith('-');
    const QByteArrayView unsignedDigits = negative ? plain.sliced(1) : plain;
    const qsizetype dot = unsignedDigits.indexOf('.');
    const QByteArrayView whole = dot < 0 ? unsignedDigits : unsignedDigits.first(dot);
    QString text = negative ? locale.negativeSign() : QString();
    bool ok = false;
    // Any 19 digits fit an unsigned 64-bit number. A longer whole part, or the empty one of ".5",
    // is copied as it stands, without group separators.
    const qulonglong wholeNumber = whole.size() <= 19 ? whole.toULongLong(&ok) : 0;
    text += ok ? locale.toString(wholeNumber) : QString::fromLatin1(whole);
    if (dot >= 0) {
        text += locale.decimalPoint();
        const bool latinDigits = locale.zeroDigit() == QLatin1String("0");
        // Going digit by digit keeps trailing zeros, so "-1234.50" becomes "-1.234,50" in a German
        // locale; locales with digits of their own get each one converted.
        for (const char digit : unsignedDigits.sliced(dot + 1))
            text += latinDigits ? QString(QLatin1Char(digit)) : locale.toString(digit - '0');
    }
    return text;
}

QString isoDateTimeText(const QDateTime &when)
{
    return when.toString(when.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString cellText(const QVariant &value, const FieldInfo &field, NumberFormat format)
{
    if (!value.isValid() || isNullValue(value))
        return {};
    const QLocale locale = QLocale::system();
    if (isDecimal(value)) {
        // Currency goes through a double, while the plain form below keeps each stored digit.
        if (format == NumberFormat::Currency)
            return locale.toCurrencyString(value.value<DecimalNumber>().toDouble());
        return localizedDigits(value.value<DecimalNumber>().digits, locale);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (format == NumberFormat::Currency)
            return locale.toCurrencyString(value.toDouble());
        // Fields of type Double show as many digits as the number needs; other doubles are padded
        // or rounded to the field's decimals, 2.5 becoming 2.50 with two.
        if (value.typeId() == QMetaType::Double && field.type == FieldType::Double)
            return shortestText(value.toDouble(), locale);
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', field.decimals);
        return locale.toString(value.toLongLong());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        // A fixed pattern, since a locale's short time format may leave out the seconds.
        const QString time =
            when.time().msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss");
        return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
               locale.toString(when.time(), time);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString cellEditText(const QVariant &value, const FieldInfo &field)
{
    if (!value.isValid() || isNullValue(value))
        return {};
    if (isDecimal(value))
        return QString::fromLatin1(value.value<DecimalNumber>().digits);
    switch (value.typeId()) {
    case QMetaType::Double:
        // The C locale writes a point and no group separators, whatever the system uses.
        if (field.type == FieldType::Double)
            return shortestText(value.toDouble(), QLocale::c());
        return QString::number(value.toDouble(), 'f', field.decimals);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return isoDateTimeText(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Integers end here too, as plain digits without the grouping cellText() gives them.
    default:
        return value.toString();
    }
}

} // namespace ledgerly
