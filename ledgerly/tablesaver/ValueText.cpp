#include "ledgerly/tablesaver/ValueText.h"

#include "ledgerly/data/CellText.h"
#include "ledgerly/data/DecimalNumber.h"
#include "ledgerly/data/FieldCodec.h"
#include "ledgerly/data/NullValue.h"
#include "ledgerly/tablesaver/OutputBuffer.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cstring>

using ledgerly::FieldInfo;
using ledgerly::FieldType;

namespace tablesaver {

namespace {

QString numberText(double number, const FieldInfo &field)
{
    char text[400];
    if (number == 0)
        number = 0.0; // no "-0"
    const auto written = field.type == FieldType::Number
                             ? std::to_chars(text, text + sizeof text, number,
                                             std::chars_format::fixed, field.decimals)
                             : std::to_chars(text, text + sizeof text, number);
    return QString::fromLatin1(text, written.ec == std::errc() ? written.ptr - text : 0);
}

void appendQuoted(OutputBuffer &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    char *p = out.reserve(2 + 2 * utf8.size());
    *p++ = '"';
    for (char c : utf8) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    out.commit(p);
}

// Stored numbers already in the plain form (an optional minus, no leading
// zeros, exactly the field's decimals, few enough digits to pass through a
// double unchanged) are copied as they are.
bool isPlainNumber(QByteArrayView text, const FieldInfo &field)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    const qsizetype intStart = i;
    bool nonZero = false;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        nonZero |= text[i++] != '0';
    const qsizetype intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && text[intStart] == '0'))
        return false;
    qsizetype fracDigits = 0;
    if (field.decimals > 0) {
        if (i >= n || text[i] != '.')
            return false;
        ++i;
        const qsizetype fracStart = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            nonZero |= text[i++] != '0';
        fracDigits = i - fracStart;
        if (fracDigits != field.decimals)
            return false;
    }
    if (i != n || (negative && !nonZero))
        return false;
    const bool wholeNumbers = field.decimals == 0 && field.width <= 18;
    return wholeNumbers || intDigits + fracDigits <= 15;
}

} // namespace

QString plainValueText(const QVariant &value, const FieldInfo &field, bool *isText)
{
    if (isText)
        *isText = false;
    if (!value.isValid() || ledgerly::isNullValue(value))
        return {};
    if (value.metaType() == QMetaType::fromType<ledgerly::DecimalNumber>())
        return QString::fromLatin1(value.value<ledgerly::DecimalNumber>().digits);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble(), field);
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (field.type == FieldType::Number && field.decimals > 0)
            return numberText(value.toDouble(), field);
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return ledgerly::isoDateTimeText(value.toDateTime());
    default:
        if (isText)
            *isText = true;
        return value.toString();
    }
}

void appendTextValue(OutputBuffer &out, const QVariant &value, const FieldInfo &field)
{
    bool isText = false;
    const QString text = plainValueText(value, field, &isText);
    if (isText)
        appendQuoted(out, text);
    else
        out.append(QByteArrayView(text.toLatin1()));
}

void appendStoredTextValue(OutputBuffer &out, const FieldInfo &field, QByteArrayView stored,
                           ledgerly::CodePage codePage)
{
    if (field.type == FieldType::Text || field.type == FieldType::Raw) {
        const QByteArrayView text = ledgerly::trimmedText(stored);
        if (text.isEmpty())
            return;
        const auto &utf8 = ledgerly::codePageUtf8(codePage);
        char *p = out.reserve(2 + 3 * text.size());
        *p++ = '"';
        for (char c : text) {
            const auto &u = utf8[static_cast<unsigned char>(c)];
            if (c == '"')
                *p++ = '"';
            std::memcpy(p, u.bytes, 3);
            p += u.length;
        }
        *p++ = '"';
        out.commit(p);
        return;
    }
    if (field.type == FieldType::Number) {
        const QByteArrayView text = ledgerly::trimmedNumber(stored);
        if (text.isEmpty() || text.front() == '*')
            return;
        if (isPlainNumber(text, field)) {
            out.append(text);
            return;
        }
    }
    appendTextValue(out, ledgerly::decodeField(field, stored, codePage), field);
}

} // namespace tablesaver
