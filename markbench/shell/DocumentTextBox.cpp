// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentTextBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace markbench {

DocumentTextBox::DocumentTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &DocumentTextBox::dropHiddenFormat);
}

void DocumentTextBox::showText(const ShownText &shown)
{
    // Set before the text, so whatever reads the box on setPlainText's signals already has the new
    // shape.
    shape_ = {shown.standIns, shown.breaksInBlocks};
    setPlainText(shown.text);
    markHiddenText(*document(), shown);
    // Marking changes formats without moving the caret, so the caret's format is cleaned here
    // rather than left to the signal.
    dropHiddenFormat();
}

DocumentText DocumentTextBox::realText(int from, int to) const
{
    return documentText(*document(), shape_, from, to);
}

DocumentText DocumentTextBox::offsets() const
{
    return documentOffsets(*document(), shape_);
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
    return documentFileText(*document(), shape_, usual);
}

void DocumentTextBox::insertUserText(const QString &text)
{
    QTextCursor cursor = textCursor();
    markbench::insertUserText(cursor, text, shape_);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void DocumentTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+Enter types a U+2028 of the text's own.
    if (shape_.breaksInBlocks && !isReadOnly() &&
        event->matches(QKeySequence::InsertLineSeparator)) {
        // In this shape a bare U+2028 counts as a break, so the key must not reach the base class.
        insertUserText(QString(QChar::LineSeparator));
        event->accept();
        return;
    }
    // Backspace and Delete beside a break that is no character of the text
    // take the character beyond it, as they would without the break.
    const bool backspace =
        event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    // Backspace with a modifier other than Shift, such as Ctrl for a whole word, stays with the
    // base class.
    if (!isReadOnly() && (backspace || event->matches(QKeySequence::Delete))) {
        QTextCursor cursor = textCursor();
        if (deleteAcrossInsertedBreak(cursor, !backspace)) {
            setTextCursor(cursor);
            ensureCursorVisible();
            event->accept();
            return;
        }
    }
    // Left and Right move a character of the text: an inserted break, which
    // is none, is stepped over along with it.
    const bool right = event->matches(QKeySequence::MoveToNextChar) ||
                       event->matches(QKeySequence::SelectNextChar);
    const bool left = event->matches(QKeySequence::MoveToPreviousChar) ||
                      event->matches(QKeySequence::SelectPreviousChar);
    const int before = textCursor().position();
    QPlainTextEdit::keyPressEvent(event);
    if (!left && !right)
        return;
    QTextCursor cursor = textCursor();
    const int step = right ? 1 : -1;
    // With an inserted break at 5, Right from 5 lands on 6 and goes on to 7; Left from 6 lands on
    // 5 and goes on to 4. Longer jumps are left alone.
    if (cursor.position() == before + step &&
        isInsertedBreak(*document(), right ? before : before - 1)) {
        const bool select = event->matches(QKeySequence::SelectNextChar) ||
                            event->matches(QKeySequence::SelectPreviousChar);
        cursor.movePosition(right ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                            select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(cursor);
    }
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
    // With a selection, setting the current format would reformat the selected text and strip its
    // marks and line ends.
    if (textCursor().hasSelection())
        return;
    const QTextCharFormat format = currentCharFormat();
    if (format != withoutHiddenText(format))
        setCurrentCharFormat(withoutHiddenText(format));
}

} // namespace markbench
