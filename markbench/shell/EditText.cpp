#include "markbench/shell/EditText.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace markbench {

namespace {

// The document keeps line breaks as paragraph separators; raw text keeps every
// other character as it is (plain text would turn a no-break space into a blank).
QString withNewlines(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

QString boxText(const QPlainTextEdit &box)
{
    return withNewlines(box.document()->toRawText());
}

QString selectedBoxText(const QPlainTextEdit &box)
{
    return withNewlines(box.textCursor().selectedText());
}

} // namespace markbench
