#include "markbench/shell/DocumentTextBox.h"

#include "markbench/shell/DocumentTextAccessible.h"

#include <QMimeData>
#include <QTextCursor>

namespace markbench {

DocumentTextBox::DocumentTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    DocumentTextAccessible::install();
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &DocumentTextBox::dropHiddenFormat);
}

void DocumentTextBox::showText(const ShownText &shown)
{
    standIns_ = shown.standIns;
    setPlainText(shown.text);
    markHiddenText(*document(), shown);
    dropHiddenFormat();
}

DocumentText DocumentTextBox::realText(int from, int to) const
{
    return documentText(*document(), standIns_, from, to);
}

QString DocumentTextBox::selectedRealText() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return QString();
    return realText(cursor.selectionStart(), cursor.selectionEnd()).text;
}

QString DocumentTextBox::fileText(platform::LineEnd usual) const
{
    return documentFileText(*document(), standIns_, usual);
}

void DocumentTextBox::insertUserText(const QString &text)
{
    QTextCursor cursor = textCursor();
    markbench::insertUserText(cursor, text, standIns_);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *DocumentTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedRealText());
    return data;
}

void DocumentTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertUserText(source->text());
}

void DocumentTextBox::dropHiddenFormat()
{
    if (textCursor().hasSelection())
        return;
    const QTextCharFormat format = currentCharFormat();
    if (format.hasProperty(kHiddenMarkProperty) || format.hasProperty(kLineEndProperty))
        setCurrentCharFormat(withoutHiddenText(format));
}

} // namespace markbench
