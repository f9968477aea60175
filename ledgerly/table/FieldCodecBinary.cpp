// SPDX-License-Identifier: MIT
#include "ledgerly/table/FieldCodecBinary.h"

#include "ledgerly/table/DecimalNumber.h"
#include "ledgerly/table/NullValue.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace ledgerly {

using platform::Result;

namespace {

// Translates between the stored bytes of the binary field types and QVariant values, choosing the
// layout by nativeType. Decoding gives a null for bytes of the wrong width, all blanks or out of
// range. Encoding checks the value first and writes to out only once it has passed, so a failed
// Result leaves the record's bytes as they were. The byte order helpers work on unsigned values;
// the sign is restored or removed by casts and bit flips around them.
constexpr qint64 kMsPerDay = 86'400'000;
// Julian day number of 0001-01-01 less one: where @'s day count starts.
constexpr qint64 kTimestampEpoch = 1'721'425;
constexpr quint64 kSign64 = quint64(1) << 63;
constexpr quint32 kSign32 = quint32(1) << 31;

quint64 littleEndian(QByteArrayView raw)
{
    quint64 value = 0;
    for (qsizetype i = raw.size() - 1; i >= 0; --i)
        value = value << 8 | quint8(raw[i]);
    return value;
}

quint64 bigEndian(QByteArrayView raw)
{
    quint64 value = 0;
    for (const char c : raw)
        value = value << 8 | quint8(c);
    return value;
}

void putLittleEndian(quint64 value, int bytes, char *out)
{
    for (int i = 0; i < bytes; ++i, value >>= 8)
        out[i] = char(value & 0xFF);
}

void putBigEndian(quint64 value, int bytes, char *out)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
}

// dBASE 7's sortable double: positive values with the sign bit set,
// negative ones with every bit inverted.
double sortableDouble(quint64 bits)
{
    // A set top bit marks a positive number, so 1.0, stored as BF F0 and six zero bytes, becomes
    // 3F F0 again.
    bits = bits & kSign64 ? bits & ~kSign64 : ~bits;
    return std::bit_cast<double>(bits);
}

quint64 sortableBits(double number)
{
    // -0.0 equals 0 here and is replaced by it; otherwise its inverted bits would sort below zero
    // although the two compare equal.
    const quint64 bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
    // Inverting makes larger negative magnitudes sort lower: -1.0 becomes 40 0F FF..., below the
    // BF F0 00... of 1.0.
    return bits & kSign64 ? ~bits : bits | kSign64;
}

QVariant dateTimeOf(qint64 julianDay, qint64 ms)
{
    const QDate date = QDate::fromJulianDay(julianDay);
    // A time of exactly 86,400,000 ms would be the next day's midnight and is refused, not carried
    // over.
    if (!date.isValid() || ms < 0 || ms >= kMsPerDay)
        return nullValue();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), QTimeZone::utc());
}

QVariant currencyOf(qint64 units)
{
    // Negating as unsigned keeps the smallest qint64 defined, since it has no positive
    // counterpart.
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    QByteArray digits = units < 0 ? QByteArray("-") : QByteArray();
    digits += QByteArray::number(magnitude / 10000);
    digits += '.';
    // The padding keeps leading zeros of the fraction: 10005 units give 1.0005, not 1.5.
    digits += QByteArray::number(magnitude % 10000).rightJustified(4, '0');
    return decimalVariant(digits);
}

QVariant decodeTimestamp(QByteArrayView raw)
{
    const quint64 bits = bigEndian(raw);
    if (bits == 0)
        return nullValue();
    // Files differ on whether the sign bit of these (always positive)
    // values is flipped; both forms read the same.
    const double ms = std::bit_cast<double>(bits & ~kSign64);
    // The upper bound keeps the rounded value well inside qint64; NaN and infinities are caught
    // first.
    if (!std::isfinite(ms) || ms < 0 || ms > 1e17)
        return nullValue();
    const qint64 whole = qint64(std::llround(ms));
    // The whole days go to the date and the rest to the time: 86,400,000 ms is day 1, which is
    // 0001-01-01 at midnight.
    return dateTimeOf(whole / kMsPerDay + kTimestampEpoch, whole % kMsPerDay);
}

std::optional<double> typedDouble(const QVariant &value)
{
    // Numeric values convert directly; of the others only text is tried below.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int ||
        value.metaType() == QMetaType::fromType<DecimalNumber>())
        return value.toDouble();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QByteArray text = value.toString().trimmed().toLatin1();
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    const char *first = text.constData() + (text.startsWith('+') ? 1 : 0);
    double number = 0;
    const auto [end, ec] = std::from_chars(first, text.constData() + text.size(), number);
    // The parse must reach the end of the text, so 12abc is not taken as 12.
    if (ec == std::errc() && end == text.constData() + text.size() && !text.isEmpty())
        return number;
    bool ok = false;
    // The system's notation comes second: 1.234 keeps its point as the decimal sign everywhere,
    // while 1,5 is read where the comma is one.
    number = QLocale::system().toDouble(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<QDateTime> typedDateTime(const QVariant &value)
{
    // A QDateTime is converted to UTC and so may change its clock time; dates and typed text below
    // are taken as UTC as they stand.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toUTC();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0), QTimeZone::utc());
    const QString text = value.toString().trimmed();
    // A format has to match the whole text, so a shorter one cannot drop seconds that were typed.
    // The date alone gives midnight.
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                               "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid()) {
            // fromString took the text as local time; setting the zone keeps the clock reading, so
            // 09:30 stays 09:30.
            parsed.setTimeZone(QTimeZone::utc());
            return parsed;
        }
    }
    return std::nullopt;
}

Result encodeInteger(const FieldInfo &field, const QVariant &value, char *out)
{
    const std::optional<QByteArray> digits = typedDecimal(value);
    qint64 number = 0;
    const char *first = digits ? digits->constData() : nullptr;
    const char *last = digits ? first + digits->size() : nullptr;
    if (!digits || std::from_chars(first, last, number).ptr != last ||
        number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return Result::failure(
            QStringLiteral("Field %1 needs a whole number from -2147483648 to 2147483647.")
                .arg(field.name));
    // The casts keep the two's complement pattern: -1 is written as four FF bytes.
    putLittleEndian(quint32(qint32(number)), 4, out);
    return {};
}

Result encodeCurrency(const FieldInfo &field, const QVariant &value, char *out)
{
    std::optional<QByteArray> digits = typedDecimal(value);
    if (!digits && value.typeId() == QMetaType::Double) {
        // The largest double in fixed notation has 309 digits, so sign, point and four decimals
        // fit with room to spare.
        char text[400];
        // A double is rounded to the field's four decimals here, whereas typed digits beyond the
        // fourth are refused below. Infinity and NaN come out as letters and fail when the units
        // are parsed.
        const auto written =
            std::to_chars(text, text + sizeof text, value.toDouble(), std::chars_format::fixed, 4);
        digits = QByteArray(text, written.ptr - text);
    }
    if (!digits)
        return Result::failure(QStringLiteral("Field %1 needs a number.").arg(field.name));
    QByteArray plain = *digits;
    // Zeros past the fourth decimal carry no value, so 1.50000 is accepted as 1.5000.
    while (decimalsOf(plain) > 4 && plain.endsWith('0'))
        plain.chop(1);
    if (decimalsOf(plain) > 4)
        return Result::failure(
            QStringLiteral("The number %1 has more decimals than field %2 holds (4).")
                .arg(QString::fromLatin1(plain), field.name));
    const bool negative = plain.startsWith('-');
    const qsizetype dot = plain.indexOf('.');
    // Joining the whole part and the fraction padded to four digits gives ten-thousandths without
    // floating point: -12.5 gives 12 and 5000, so 125000 units, negated when written.
    QByteArray units = plain.mid(negative ? 1 : 0, dot < 0 ? -1 : dot - (negative ? 1 : 0));
    units += (dot < 0 ? QByteArray() : plain.mid(dot + 1)).leftJustified(4, '0');
    quint64 magnitude = 0;
    const auto [end, ec] =
        std::from_chars(units.constData(), units.constData() + units.size(), magnitude);
    // The bound is the same for both signs, so 922337203685477.5807 is the largest magnitude
    // taken.
    if (ec != std::errc() || magnitude > quint64(std::numeric_limits<qint64>::max()))
        return Result::failure(QStringLiteral("The number %1 does not fit field %2.")
                                   .arg(QString::fromLatin1(plain), field.name));
    putLittleEndian(negative ? 0 - magnitude : magnitude, 8, out);
    return {};
}

} // namespace

bool isBinaryFieldType(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency ||
           type == FieldType::DateTime;
}

QVariant decodeBinaryField(const FieldInfo &field, QByteArrayView raw)
{
    // binaryWidthOf gives 0 for B, whose width is not fixed, so the 8 bytes of the double are
    // named here.
    const int width = field.nativeType == 'B' ? 8 : binaryWidthOf(field.nativeType);
    // A record added by a writer of text fields only holds blanks here.
    if (raw.size() != width || std::all_of(raw.begin(), raw.end(), [](char c) { return c == ' '; }))
        return nullValue();
    switch (field.nativeType) {
    case 'I':
        // Going through qint32 extends the sign: four FF bytes read as -1, not 4294967295.
        return QVariant::fromValue(qint64(qint32(quint32(littleEndian(raw)))));
    case '+':
        // Flipping the top bit undoes the sortable form: 80 00 00 01 is 1 and 7F FF FF FF is -1.
        return QVariant::fromValue(qint64(qint32(quint32(bigEndian(raw)) ^ kSign32)));
    case 'B': {
        const double number = std::bit_cast<double>(littleEndian(raw));
        return std::isfinite(number) ? QVariant(number) : nullValue();
    }
    case 'O': {
        // Eight zero bytes, as written for a blank field, invert to all ones, which is a NaN and
        // so reads as null.
        const double number = sortableDouble(bigEndian(raw));
        return std::isfinite(number) ? QVariant(number) : nullValue();
    }
    case 'Y':
        return currencyOf(qint64(littleEndian(raw)));
    case 'T': {
        const qint64 day = qint32(quint32(littleEndian(raw.first(4))));
        // Day 0 is how a blank field is stored, so it must not become a date.
        if (day == 0)
            return nullValue();
        return dateTimeOf(day, qint32(quint32(littleEndian(raw.sliced(4)))));
    }
    case '@':
        return decodeTimestamp(raw);
    default:
        return nullValue();
    }
}

Result encodeBinaryField(const FieldInfo &field, const QVariant &value, char *out)
{
    // Tested before the blank case, so that clearing such a field is refused as well.
    if (field.nativeType == '+' || field.nativeType == '@')
        return Result::failure(
            QStringLiteral("Field %1 is kept by the table itself and cannot be changed here.")
                .arg(field.name));
    if (!value.isValid()) {
        // out needs room for field.width bytes here, while the cases below write 4 or 8 bytes
        // whatever that width says.
        std::memset(out, 0, size_t(field.width));
        return {};
    }
    switch (field.nativeType) {
    case 'I':
        return encodeInteger(field, value, out);
    case 'Y':
        return encodeCurrency(field, value, out);
    case 'B':
    case 'O': {
        const std::optional<double> number = typedDouble(value);
        // Text such as inf or nan parses as a double, so finiteness is checked apart from the
        // parse.
        if (!number || !std::isfinite(*number))
            return Result::failure(QStringLiteral("Field %1 needs a number.").arg(field.name));
        if (field.nativeType == 'B')
            putLittleEndian(std::bit_cast<quint64>(*number == 0 ? 0.0 : *number), 8, out);
        else
            putBigEndian(sortableBits(*number), 8, out);
        return {};
    }
    case 'T': {
        const std::optional<QDateTime> when = typedDateTime(value);
        // The year is checked after the conversion to UTC, the form in which the value is stored.
        if (!when || when->date().year() < 1)
            return Result::failure(
                QStringLiteral("Field %1 needs a date and time such as 2024-12-31 23:59:59.")
                    .arg(field.name));
        putLittleEndian(quint32(when->date().toJulianDay()), 4, out);
        putLittleEndian(quint32(when->time().msecsSinceStartOfDay()), 4, out + 4);
        return {};
    }
    default:
        return Result::failure(QStringLiteral("Field %1 cannot be changed here.").arg(field.name));
    }
}

} // namespace ledgerly
