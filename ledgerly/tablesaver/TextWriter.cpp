// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/TextWriter.h"

#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/tablesaver/StoredText.h"
#include "ledgerly/tablesaver/ValueText.h"

#include <cstring>

namespace tablesaver {

TextWriter::TextWriter(const QString &path) : file_(path), out_(file_.out()) {}

std::optional<ComError> TextWriter::begin(const QList<ledgerly::FieldInfo> &fields, const QString &)
{
    fields_ = fields;
    recordBound_ = 0;
    for (const ledgerly::FieldInfo &field : fields)
        recordBound_ += 3 + 3 * field.width;
    if (std::optional<ComError> error = file_.open())
        return error;
    ledgerly::FieldInfo nameField;
    for (int i = 0; i < fields.size(); ++i) {
        separate(i);
        appendTextValue(out_, fields[i].name, nameField);
    }
    return endRecord();
}

void TextWriter::value(int column, const QVariant &value)
{
    separate(column);
    appendTextValue(out_, value, fields_[column]);
}

void TextWriter::storedValue(int column, QByteArrayView stored, ledgerly::CodePage codePage)
{
    separate(column);
    appendStoredTextValue(out_, fields_[column], stored, codePage);
}

void TextWriter::storedRecord(QByteArrayView record, ledgerly::CodePage codePage)
{
    // A declared one-byte page maps every text the same way: its table is
    // asked for once, with a byte beyond ASCII that only such a page maps
    // alone. Undeclared and multi-byte pages are asked for each text.
    if (codePage != tablePage_) {
        tablePage_ = codePage;
        pageUtf8_ = codePage == ledgerly::CodePage::Undeclared
                        ? nullptr
                        : ledgerly::codePageUtf8(codePage, QByteArrayView("\x80", 1));
    }
    // Room for the whole record at once: quoted text takes at most three
    // bytes a byte, a number its width, and a separator one byte.
    char *p = out_.reserve(recordBound_);
    const char *bytes = record.data();
    const QList<ledgerly::FieldInfo> &fields = fields_;
    for (int column = 0; column < fields.size(); ++column) {
        const ledgerly::FieldInfo &field = fields[column];
        if (column > 0)
            *p++ = ',';
        const QByteArrayView stored(bytes + field.offset, field.width);
        if (field.type == ledgerly::FieldType::Text || field.type == ledgerly::FieldType::Raw) {
            const QByteArrayView text = ledgerly::trimmedText(stored);
            if (text.isEmpty())
                continue;
            // Text that its page maps byte by byte is written from the bytes;
            // other pages (and UTF-8 found in an undeclared table) are decoded.
            const Utf8Table *utf8 = pageUtf8_ ? pageUtf8_ : ledgerly::codePageUtf8(codePage, text);
            if (utf8) {
                if (utf8 != utf8_) {
                    utf8_ = utf8;
                    asciiTransparent_ = isAsciiTransparent(*utf8_);
                }
                p = writeQuotedText(p, text, *utf8_, asciiTransparent_);
                continue;
            }
        }
        if (field.type == ledgerly::FieldType::Number) {
            const QByteArrayView text = ledgerly::trimmedNumber(stored);
            if (text.isEmpty() || isPlainStoredNumber(text, field.decimals)) {
                std::memcpy(p, text.data(), size_t(text.size()));
                p += text.size();
                continue;
            }
        }
        // Every other value is built and written the general way.
        out_.commit(p);
        appendStoredTextValue(out_, field, stored, codePage);
        p = out_.reserve(recordBound_);
    }
    out_.commit(p);
}

std::optional<ComError> TextWriter::endRecord()
{
    out_.append(QByteArrayView("\r\n", 2));
    return file_.status();
}

std::optional<ComError> TextWriter::finish()
{
    return file_.commit();
}

} // namespace tablesaver
