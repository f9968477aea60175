#include "ledgerly/tablesaver/HtmlWriter.h"

#include "ledgerly/tablesaver/ValueText.h"

namespace tablesaver {

HtmlWriter::HtmlWriter(const QString &path) : path_(path), file_(path), out_(file_) {}

void HtmlWriter::write(const QString &text)
{
    out_.append(QByteArrayView(text.toUtf8()));
}

std::optional<ComError> HtmlWriter::begin(const QList<ledgerly::FieldInfo> &fields,
                                          const QString &tableName)
{
    fields_ = fields;
    // Unbuffered: the output buffer already batches writes, and a short write
    // (a full disk) must show in write()'s result rather than be lost in a flush.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreateFile(path_, file_.errorString());
    const QString title = tableName.toHtmlEscaped();
    write(QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                         "<title>%1</title>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n"
                         "<caption>%1</caption>\r\n<tr>")
              .arg(title));
    for (const ledgerly::FieldInfo &field : fields)
        write(QStringLiteral("<th>%1</th>").arg(field.name.toHtmlEscaped()));
    write(QStringLiteral("</tr>\r\n"));
    return out_.failed() ? std::optional(writeFailed(path_, out_.error())) : std::nullopt;
}

void HtmlWriter::beginRecord()
{
    write(QStringLiteral("<tr>"));
}

void HtmlWriter::value(int column, const QVariant &value)
{
    write(
        QStringLiteral("<td>%1</td>").arg(plainValueText(value, fields_[column]).toHtmlEscaped()));
}

std::optional<ComError> HtmlWriter::endRecord()
{
    write(QStringLiteral("</tr>\r\n"));
    if (out_.failed())
        return writeFailed(path_, out_.error());
    return std::nullopt;
}

std::optional<ComError> HtmlWriter::finish()
{
    write(QStringLiteral("</table>\r\n</body>\r\n</html>\r\n"));
    if (!out_.flush())
        return writeFailed(path_, out_.error());
    if (!file_.commit())
        return writeFailed(path_, file_.errorString());
    return std::nullopt;
}

} // namespace tablesaver
