// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/HtmlWriter.h"

#include "ledgerly/tablesaver/ValueText.h"

namespace tablesaver {

// Streams the page as text through an ExportFile. begin() opens the file and writes everything up
// to the header row, each record adds one row, and finish() closes the table and commits. write()
// reports nothing itself, so a refused write surfaces at the next status() or commit(), in
// begin(), endRecord() or finish().
HtmlWriter::HtmlWriter(const QString &path) : file_(path) {}

void HtmlWriter::write(const QString &text)
{
    file_.out().append(QByteArrayView(text.toUtf8()));
}

std::optional<ComError> HtmlWriter::begin(const QList<ledgerly::FieldInfo> &fields,
                                          const QString &tableName)
{
    fields_ = fields;
    if (std::optional<ComError> error = file_.open())
        return error;
    const QString title = tableName.toHtmlEscaped();
    // One arg() call fills both places and does not scan the inserted text again, so a %1 in the
    // table name stays as it is.
    write(QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                         "<title>%1</title>\r\n</head>\r\n<body>\r\n<table border=\"1\">\r\n"
                         "<caption>%1</caption>\r\n<tr>")
              .arg(title));
    for (const ledgerly::FieldInfo &field : fields)
        write(QStringLiteral("<th>%1</th>").arg(field.name.toHtmlEscaped()));
    write(QStringLiteral("</tr>\r\n"));
    return file_.status();
}

void HtmlWriter::beginRecord()
{
    write(QStringLiteral("<tr>"));
}

void HtmlWriter::value(int column, const QVariant &value)
{
    // Escaping follows formatting, so it covers the text exactly as it will appear.
    write(
        QStringLiteral("<td>%1</td>").arg(plainValueText(value, fields_[column]).toHtmlEscaped()));
}

std::optional<ComError> HtmlWriter::endRecord()
{
    write(QStringLiteral("</tr>\r\n"));
    return file_.status();
}

std::optional<ComError> HtmlWriter::finish()
{
    write(QStringLiteral("</table>\r\n</body>\r\n</html>\r\n"));
    return file_.commit();
}

} // namespace tablesaver
