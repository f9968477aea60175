/*
 * Turns a field value into text in two ways. cellText() follows the system locale for display,
 * while cellEditText() avoids the locale so that the text can be read back. Both give an empty
 * text for an invalid or null value.
 */
#include "ledgerly/data/CellText.h"

#include "ledgerly/data/NullValue.h"

#include <QDate>
#include <QLocale>

namespace ledgerly {

QString cellText(const QVariant &value, const FieldInfo &field, NumberFormat format)
{
    if (!value.isValid() || isNullValue(value))
        return {};
    const QLocale locale = QLocale::system();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        // Tested before the number's own type, so whole numbers get the currency form too.
        if (format == NumberFormat::Currency)
            return locale.toCurrencyString(value.toDouble());
        if (value.typeId() == QMetaType::Double)
            return locale.toString(value.toDouble(), 'f', field.decimals);
        return locale.toString(value.toLongLong());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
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
    switch (value.typeId()) {
    case QMetaType::Double:
        // With two decimals 1234.5 becomes "1234.50": a point in every locale, and no group
        // separators.
        return QString::number(value.toDouble(), 'f', field.decimals);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace ledgerly
