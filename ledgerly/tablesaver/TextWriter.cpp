#include "ledgerly/tablesaver/TextWriter.h"

#include "ledgerly/tablesaver/ValueText.h"

namespace tablesaver {

TextWriter::TextWriter(const QString &path) : path_(path), file_(path), out_(file_) {}

std::optional<ComError> TextWriter::begin(const QList<ledgerly::FieldInfo> &fields, const QString &)
{
    fields_ = fields;
    // Unbuffered: the output buffer already batches writes, and a short write
    // (a full disk) must show in write()'s result rather than be lost in a flush.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreateFile(path_, file_.errorString());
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
    if (out_.failed())
        return writeFailed(path_, out_.error());
    return std::nullopt;
}

std::optional<ComError> TextWriter::finish()
{
    if (!out_.flush())
        return writeFailed(path_, out_.error());
    if (!file_.commit())
        return writeFailed(path_, file_.errorString());
    return std::nullopt;
}

} // namespace tablesaver
