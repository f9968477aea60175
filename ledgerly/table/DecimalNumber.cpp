// SPDX-License-Identifier: MIT
#include "ledgerly/table/DecimalNumber.h"

#include <QLocale>
#include <QString>

#include <charconv>

namespace ledgerly {

// from_chars reads the full stop whatever the desktop's locale, so the stored form converts the
// same way everywhere. With no digits the result stays 0.
double DecimalNumber::toDouble() const
{
    double number = 0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), number);
    return number;
}

// The index i walks once over blanks, sign, whole digits and fraction; anything left at the end
// rejects the text. " -007.50 " gives "-7.50": zeros at the end of the fraction stay, since they
// tell how many decimals were written.
std::optional<QByteArray> plainDecimal(QByteArrayView text)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const qsizetype intStart = i;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracStart = i;
    qsizetype fracEnd = i;
    if (i < n && text[i] == '.') {
        fracStart = ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        fracEnd = i;
    }
    if (i != n || (intEnd == intStart && fracEnd == fracStart))
        return std::nullopt;
    // Stopping one short of intEnd leaves a single zero of "000". For ".5" the loop does not run,
    // firstDigit equals intEnd, and a "0" is written below.
    qsizetype firstDigit = intStart;
    while (firstDigit < intEnd - 1 && text[firstDigit] == '0')
        ++firstDigit;
    bool zero = true;
    for (qsizetype k = intStart; k < fracEnd && zero; ++k)
        zero = text[k] == '0' || text[k] == '.';
    QByteArray plain;
    plain.reserve(fracEnd - firstDigit + 3);
    if (negative && !zero)
        plain += '-';
    if (firstDigit == intEnd)
        plain += '0';
    else
        plain += text.sliced(firstDigit, intEnd - firstDigit);
    if (fracEnd > fracStart) {
        plain += '.';
        plain += text.sliced(fracStart, fracEnd - fracStart);
    }
    return plain;
}

int decimalsOf(QByteArrayView plain)
{
    const qsizetype dot = plain.indexOf('.');
    return dot < 0 ? 0 : int(plain.size() - dot - 1);
}

QVariant decimalVariant(QByteArray plainDigits)
{
    // The static initializer registers the converters once, on the first call; Qt refuses a second
    // registration of the same pair.
    static const bool registered = [] {
        QMetaType::registerConverter<DecimalNumber, double>(&DecimalNumber::toDouble);
        QMetaType::registerConverter<DecimalNumber, QString>(
            [](const DecimalNumber &n) { return QString::fromLatin1(n.digits); });
        return true;
    }();
    Q_UNUSED(registered);
    return QVariant::fromValue(DecimalNumber{std::move(plainDigits)});
}

std::optional<QByteArray> typedDecimal(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DecimalNumber>())
        return value.value<DecimalNumber>().digits;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QByteArray::number(value.toLongLong());
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // The C form goes first, so "1.234" is one and a fraction even where the desktop groups
    // thousands with a full stop.
    const QString text = value.toString().trimmed();
    if (auto plain = plainDecimal(text.toLatin1()))
        return plain;
    // Typed the way this desktop writes numbers: its decimal point, its
    // group separators.
    const QLocale locale = QLocale::system();
    bool ok = false;
    // Only the verdict is used; the double is dropped so that no digit is rounded.
    locale.toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    QString c = text;
    // Group separators must go before the decimal point is replaced: "1.234,5" becomes "1234,5",
    // then "1234.5". The other way round, the new full stop would be removed too.
    c.remove(locale.groupSeparator());
    c.replace(locale.decimalPoint(), QStringLiteral("."));
    c.replace(locale.negativeSign(), QStringLiteral("-"));
    c.replace(locale.positiveSign(), QStringLiteral("+"));
    return plainDecimal(c.toLatin1());
}

} // namespace ledgerly
