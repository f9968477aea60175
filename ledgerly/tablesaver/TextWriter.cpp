#include "ledgerly/tablesaver/TextWriter.h"

#include "ledgerly/tablesaver/ValueText.h"

namespace tablesaver {

TextWriter::TextWriter(const QString &path) : file_(path), out_(file_.out()) {}

std::optional<ComError> TextWriter::begin(const QList<ledgerly::FieldInfo> &fields, const QString &)
{
    fields_ = fields;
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
