// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/ValueText.h"

#include "ledgerly/table/CellText.h"
#include "ledgerly/table/DecimalNumber.h"
#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/NullValue.h"
#include "ledgerly/tablesaver/OutputBuffer.h"
#include "ledgerly/tablesaver/StoredText.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cstring>

using ledgerly::FieldInfo;
using ledgerly::FieldType;

namespace tablesaver {

namespace {

// Turns field values into export text by two routes: from a QVariant, or straight from a field's
// stored bytes. plainValueText chooses the form by the value's type and reports whether it is
// text; appendTextValue then quotes text and appends the rest bare. appendStoredTextValue copies
// or maps the bytes where it can, and otherwise decodes the field and goes through
// appendTextValue, so a change to one route must be matched in the other.
QString numberText(double number, const FieldInfo &field)
{
    char text[400];
    if (number == 0)
        number = 0.0; // no "-0"
    // A numeric field gets exactly its declared decimals, so 2.5 with two decimals gives "2.50";
    // other types get the shortest text that reads back as the same double, "2.5".
    const auto written = field.type == FieldType::Number
                             ? std::to_chars(text, text + sizeof text, number,
                                             std::chars_format::fixed, field.decimals)
                             : std::to_chars(text, text + sizeof text, number);
    // A conversion that does not fit the buffer gives empty text, not a cut-off number.
    return QString::fromLatin1(text, written.ec == std::errc() ? written.ptr - text : 0);
}

void appendQuoted(OutputBuffer &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Room for the worst case, where every byte is a quote: the 3 bytes a"b reserve 8 and use 6.
    char *p = out.reserve(2 + 2 * utf8.size());
    *p++ = '"';
    // Going byte by byte is sound in UTF-8, since the quote's byte never occurs inside a longer
    // sequence.
    for (char c : utf8) {
        if (c == '"')
            *p++ = '"';
        *p++ = c;
    }
    *p++ = '"';
    out.commit(p);
}

} // namespace

// Remembers the last table by its address, one per thread, so repeated calls for the same table
// skip the scan and need no lock. This relies on a table's contents staying the same for as long
// as its address is in use.
bool isAsciiTransparent(const Utf8Table &utf8)
{
    static thread_local const Utf8Table *known = nullptr;
    static thread_local bool transparent = false;
    if (known != &utf8) {
        transparent = true;
        for (int c = 0; c < 0x80 && transparent; ++c)
            transparent = utf8[c].length == 1 && utf8[c].bytes[0] == char(c);
        known = &utf8;
    }
    return transparent;
}

QString plainValueText(const QVariant &value, const FieldInfo &field, bool *isText)
{
    if (isText)
        *isText = false;
    // Nulls leave before the type switch with isText still false, so they are written as nothing,
    // without quotes.
    if (!value.isValid() || ledgerly::isNullValue(value))
        return {};
    // The stored digits are passed on as they are; going through a double could change them.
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
        // A whole number in a field with decimals is written like its other values: 5 with two
        // decimals gives "5.00".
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
        const Utf8Table *utf8 = ledgerly::codePageUtf8(codePage, text);
        // Without a byte-by-byte table for this text, the field is decoded to a value first.
        if (!utf8) {
            appendTextValue(out, ledgerly::decodeField(field, stored, codePage), field);
            return;
        }
        // Two quotes plus at most three bytes for each stored byte: 10 bytes of text reserve 32.
        out.commit(writeQuotedText(out.reserve(2 + 3 * text.size()), text, *utf8,
                                   isAsciiTransparent(*utf8)));
        return;
    }
    if (field.type == FieldType::Number) {
        const QByteArrayView text = ledgerly::trimmedNumber(stored);
        // A number field that is blank or starts with an asterisk is written as nothing.
        if (text.isEmpty() || text.front() == '*')
            return;
        if (isPlainStoredNumber(text, field.decimals)) {
            out.append(text);
            return;
        }
    }
    appendTextValue(out, ledgerly::decodeField(field, stored, codePage), field);
}

} // namespace tablesaver
