// SPDX-License-Identifier: MIT
#include "ledgerly/table/FieldCodec.h"

#include "ledgerly/table/DecimalNumber.h"
#include "ledgerly/table/FieldCodecBinary.h"
#include "ledgerly/table/NullValue.h"

#include <QDate>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace ledgerly {

using platform::Result;

namespace {

// Tries the closest form first: plain digits become a qint64 or a double when that loses nothing,
// and stay digits otherwise. Only text that plainDecimal() rejects is read as an exponent form.
QVariant decodeNumber(const FieldInfo &field, QByteArrayView raw)
{
    const QByteArrayView text = trimmedNumber(raw);
    // dBASE fills a number field with asterisks when the value did not fit, so there is no number
    // to show.
    if (text.isEmpty() || text.front() == '*')
        return nullValue();
    std::optional<QByteArray> plain = plainDecimal(text);
    if (plain && decimalsOf(*plain) < field.decimals) {
        // Written short of the field's decimals ("12.5" in N(9,2)): the same
        // number, shown with the decimals the field declares where the field
        // is wide enough for them.
        const int missing = field.decimals - decimalsOf(*plain);
        // "12" in N(9,2) lacks two decimals and the point: 2 + 2 + 1 = 5 characters fit, giving
        // "12.00". "123" in N(4,2) would need 6, so it stays "123" and ends as a DecimalNumber.
        const bool dot = !plain->contains('.');
        if (plain->size() + missing + (dot ? 1 : 0) <= field.width)
            *plain += (dot ? QByteArray(".") : QByteArray()) + QByteArray(missing, '0');
    }
    if (!plain) {
        // Some writers put exponent forms in F fields; those have no digits
        // of their own to keep.
        double number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be consumed, and from_chars also accepts "inf" and "nan", which
        // isfinite() turns away.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
            return nullValue();
        return number;
    }
    const char *first = plain->constData();
    const char *last = first + plain->size();
    // A whole number too large for qint64 fails here and falls through to the double test. So does
    // "12.5" in a field without decimals, whose fraction must not be lost.
    if (field.decimals == 0 && !plain->contains('.')) {
        qint64 whole = 0;
        const auto [end, ec] = std::from_chars(first, last, whole);
        if (ec == std::errc() && end == last)
            return QVariant::fromValue(whole);
    }
    // A double stands for the number only where it gives back exactly the
    // stored digits at the field's decimals; otherwise the digits are kept.
    double number = 0;
    std::from_chars(first, last, number);
    char again[400];
    const auto written = std::to_chars(again, again + sizeof again, number == 0 ? 0.0 : number,
                                       std::chars_format::fixed, field.decimals);
    // "0.10" at two decimals prints back as "0.10" and becomes a double. "12345678901234567.89"
    // comes back as "12345678901234568.00", so its digits are kept instead.
    if (written.ec == std::errc() && QByteArrayView(again, written.ptr - again) == *plain)
        return number;
    return decimalVariant(*plain);
}

// Expects exactly eight digits, year, month and day: "20241231" is split into 2024, 12 and 31. A
// partly blank date, or an impossible one such as "20240230", reads as nullValue().
QVariant decodeDate(QByteArrayView raw)
{
    const QByteArrayView text = trimmedNumber(raw);
    if (text.size() != 8)
        return nullValue();
    int parts[3] = {0, 0, 0};
    const int lengths[3] = {4, 2, 2};
    const char *p = text.data();
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < lengths[i]; ++k, ++p) {
            if (*p < '0' || *p > '9')
                return nullValue();
            parts[i] = parts[i] * 10 + (*p - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() && parts[0] > 0 ? QVariant(date) : nullValue();
}

// Only the first byte left after trimming decides. The "?" that dBASE stores for a value not yet
// set falls to the default and reads as nullValue().
QVariant decodeLogical(QByteArrayView raw)
{
    const QByteArrayView text = trimmedNumber(raw);
    if (text.isEmpty())
        return nullValue();
    switch (text.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return false;
    default:
        return nullValue();
    }
}

void fillBlank(const FieldInfo &field, char *out)
{
    std::memset(out, ' ', size_t(field.width));
}

Result encodeText(const FieldInfo &field, const QString &text, CodePage codePage, char *out)
{
    const EncodeResult encoded = encodeCodePage(text, codePage);
    if (encoded.unencodable) {
        return Result::failure(
            QStringLiteral("Field %1 cannot hold the character \"%2\" in this table.")
                .arg(field.name, QString(*encoded.unencodable)));
    }
    // The length is counted in encoded bytes, not in QString characters, because the width is the
    // field's size in the record. Both checks come before the first write, so a refusal leaves out
    // as it was.
    if (encoded.bytes.size() > field.width) {
        return Result::failure(
            QStringLiteral("The text is too long for field %1, which holds at most %2 "
                           "characters.")
                .arg(field.name)
                .arg(field.width));
    }
    fillBlank(field, out);
    std::memcpy(out, encoded.bytes.constData(), size_t(encoded.bytes.size()));
    return {};
}

} // namespace

namespace {

// Doubles and typed digits are treated differently: a double is rounded to the field's decimals,
// while typed digits that need more decimals are refused, never rounded.
Result encodeNumber(const FieldInfo &field, const QVariant &value, char *out)
{
    QByteArray digits;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // A computed value (not typed digits) is written at the field's decimals.
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return Result::failure(QStringLiteral("Field %1 needs a number.").arg(field.name));
        char text[400];
        // Negative zero compares equal to 0, so it is replaced by 0.0 and gets no minus sign.
        const auto written = std::to_chars(text, text + sizeof text, number == 0 ? 0.0 : number,
                                           std::chars_format::fixed, field.decimals);
        digits = QByteArray(text, written.ec == std::errc() ? written.ptr - text : 0);
    } else if (std::optional<QByteArray> typed = typedDecimal(value)) {
        digits = *typed;
        // Zeros past the field's decimals do not change the number.
        while (decimalsOf(digits) > field.decimals && digits.endsWith('0'))
            digits.chop(1);
        // "5.00" for a field without decimals has lost its zeros by now and is "5."; the point
        // goes too. A whole "100" keeps its zeros, as decimalsOf() gives 0 for it.
        if (digits.endsWith('.'))
            digits.chop(1);
        if (decimalsOf(digits) > field.decimals) {
            return Result::failure(
                QStringLiteral("The number %1 has more decimals than field %2 holds (%3).")
                    .arg(QString::fromLatin1(digits), field.name)
                    .arg(field.decimals));
        }
        // The point must be there before the zeros: "7" at two decimals becomes "7." and then
        // "7.00", where zeros alone would make it "700". "7.5" needs just one zero.
        if (field.decimals > 0) {
            if (!digits.contains('.'))
                digits += '.';
            digits += QByteArray(field.decimals - decimalsOf(digits), '0');
        }
    } else {
        return Result::failure(QStringLiteral("Field %1 needs a number.").arg(field.name));
    }
    // Sign and point take up width as well: "-123.45" needs 7 characters.
    if (digits.size() > field.width) {
        return Result::failure(
            QStringLiteral("The number %1 does not fit field %2, which holds %3 characters "
                           "with %4 decimals.")
                .arg(QString::fromLatin1(digits), field.name)
                .arg(field.width)
                .arg(field.decimals));
    }
    fillBlank(field, out);
    // Right-aligned over the blanks: "7.50" in a field of width 6 starts at offset 2.
    std::memcpy(out + field.width - digits.size(), digits.constData(), size_t(digits.size()));
    return {};
}

// Text is tried as an ISO date, then in the desktop's short format, then as eight bare digits; the
// first valid reading wins. A QDateTime loses its time of day.
Result encodeDate(const FieldInfo &field, const QVariant &value, char *out)
{
    QDate date;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        date = value.toDate();
    } else {
        const QString text = value.toString().trimmed();
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QLocale::system().toDate(text, QLocale::ShortFormat);
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    }
    // Years 1 to 9999 give exactly four digits, so the text is always 8 bytes; the width check
    // keeps the copy below inside the field.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999 || field.width < 8)
        return Result::failure(
            QStringLiteral("Field %1 needs a date such as 2024-12-31.").arg(field.name));
    fillBlank(field, out);
    const QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    std::memcpy(out, text.constData(), 8);
    return {};
}

// An unset truth marks input that is neither yes nor no, so it is refused rather than stored as
// false. A number such as 1 matches none of the words and is refused too.
Result encodeLogical(const FieldInfo &field, const QVariant &value, char *out)
{
    std::optional<bool> truth;
    if (value.typeId() == QMetaType::Bool) {
        truth = value.toBool();
    } else {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"t" || text == u"yes" || text == u"y")
            truth = true;
        else if (text == u"false" || text == u"f" || text == u"no" || text == u"n")
            truth = false;
    }
    if (!truth)
        return Result::failure(QStringLiteral("Field %1 needs True or False.").arg(field.name));
    fillBlank(field, out);
    out[0] = *truth ? 'T' : 'F';
    return {};
}

// Only an empty string counts as blank. A string of spaces goes on to the encoder, where a number
// field refuses it.
bool isBlankInput(const QVariant &value)
{
    if (!value.isValid() || isNullValue(value))
        return true;
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

} // namespace

QVariant decodeField(const FieldInfo &field, QByteArrayView raw, CodePage codePage)
{
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Raw: {
        const QByteArrayView text = trimmedText(raw);
        return text.isEmpty() ? nullValue() : QVariant(decodeCodePage(text, codePage));
    }
    case FieldType::Number:
        return decodeNumber(field, raw);
    case FieldType::Date:
        return decodeDate(raw);
    case FieldType::Logical:
        return decodeLogical(raw);
    // These bytes are binary, where a value of 0x20 or 0 can be part of the number, so they are
    // passed on untrimmed.
    case FieldType::Integer:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::DateTime:
        return decodeBinaryField(field, raw);
    }
    return nullValue();
}

// The order of the checks matters: raw fields are refused even for a blank value, and binary
// fields branch off before the blank fill, since spaces there would be stored as data.
Result encodeField(const FieldInfo &field, const QVariant &value, CodePage codePage, char *out)
{
    if (field.type == FieldType::Raw)
        return Result::failure(QStringLiteral("Field %1 cannot be changed here.").arg(field.name));
    // Null, invalid and empty input all reach encodeBinaryField() as one invalid QVariant.
    if (isBinaryFieldType(field.type))
        return encodeBinaryField(field, isBlankInput(value) ? QVariant() : value, out);
    if (isBlankInput(value)) {
        fillBlank(field, out);
        return {};
    }
    switch (field.type) {
    case FieldType::Text:
        return encodeText(field, value.toString(), codePage, out);
    case FieldType::Number:
        return encodeNumber(field, value, out);
    case FieldType::Date:
        return encodeDate(field, value, out);
    case FieldType::Logical:
        return encodeLogical(field, value, out);
    default:
        break;
    }
    return {};
}

} // namespace ledgerly
