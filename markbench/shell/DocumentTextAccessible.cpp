// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentTextAccessible.h"

#include "markbench/shell/DocumentTextBox.h"

#include <QTextCursor>

namespace markbench {

namespace {

// Gives assistive technology a view of a document text box counted in characters of its real text.
// Once install has registered the factory, Qt calls it to get an interface for such a box. Queries
// then fetch the mapping from the box, turn box positions into text offsets on the way out and
// text offsets into box positions on the way in, and changes go back through the box's cursor. No
// mapping is kept between calls, so an edit in between cannot leave a stale one.
QAccessibleInterface *documentTextFactory(const QString &className, QObject *object)
{
    // The name check is what makes the static cast valid; null lets Qt try its other factories.
    if (className == QLatin1String(DocumentTextBox::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new DocumentTextAccessible(*static_cast<DocumentTextBox *>(object));
    return nullptr;
}

} // namespace

DocumentTextAccessible::DocumentTextAccessible(DocumentTextBox &box)
    : QAccessibleWidget(&box, QAccessible::EditableText)
{
}

void DocumentTextAccessible::install()
{
    // The initializer of a local static runs once, so repeated calls still register one factory.
    static const bool installed = [] {
        QAccessible::installFactory(documentTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

DocumentTextBox &DocumentTextAccessible::box() const
{
    return *static_cast<DocumentTextBox *>(widget());
}

void *DocumentTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the text base of the two, whose address differs from the widget base's; a
    // plain this would hand out the wrong pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State DocumentTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box().isReadOnly();
    state.readOnly = box().isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString DocumentTextAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box().realText().text;
    return QAccessibleWidget::text(t);
}

void DocumentTextAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = box().textCursor();
    // Both offsets stay 0 for an index other than 0 or an empty selection.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    const DocumentText text = box().offsets();
    *startOffset = text.textOffset(cursor.selectionStart());
    *endOffset = text.textOffset(cursor.selectionEnd());
}

int DocumentTextAccessible::selectionCount() const
{
    return box().textCursor().hasSelection() ? 1 : 0;
}

void DocumentTextAccessible::select(int startOffset, int endOffset)
{
    const DocumentText text = box().offsets();
    QTextCursor cursor = box().textCursor();
    // The anchor goes first and the caret ends at endOffset; equal offsets leave no selection,
    // which setCursorPosition relies on.
    cursor.setPosition(text.boxPosition(startOffset));
    cursor.setPosition(text.boxPosition(endOffset), QTextCursor::KeepAnchor);
    box().setTextCursor(cursor);
}

void DocumentTextAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has a single selection, so adding one replaces it.
    select(startOffset, endOffset);
}

void DocumentTextAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = box().textCursor();
    cursor.clearSelection();
    box().setTextCursor(cursor);
}

void DocumentTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        select(startOffset, endOffset);
}

int DocumentTextAccessible::cursorPosition() const
{
    return box().offsets().textOffset(box().textCursor().position());
}

void DocumentTextAccessible::setCursorPosition(int position)
{
    select(position, position);
}

QString DocumentTextAccessible::text(int startOffset, int endOffset) const
{
    const DocumentText offsets = box().offsets();
    return box().realText(offsets.boxPosition(startOffset), offsets.boxPosition(endOffset)).text;
}

int DocumentTextAccessible::characterCount() const
{
    const DocumentText offsets = box().offsets();
    // Qt counts the document's final paragraph separator too: "ab" gives 3, and an empty document
    // 1, hence the minus one.
    return offsets.textOffset(box().document()->characterCount() - 1);
}

QRect DocumentTextAccessible::characterRect(int offset) const
{
    QTextCursor cursor = box().textCursor();
    cursor.setPosition(box().offsets().boxPosition(offset));
    QRect rect = box().cursorRect(cursor);
    // A caret rectangle is only a sliver, so it is widened to an average character. The cursor is
    // a copy, and the box's caret does not move.
    rect.setWidth(qMax(rect.width(), box().fontMetrics().averageCharWidth()));
    return QRect(box().viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int DocumentTextAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = box().viewport()->mapFromGlobal(point);
    return box().offsets().textOffset(box().cursorForPosition(local).position());
}

void DocumentTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const DocumentText text = box().offsets();
    QTextCursor cursor = box().textCursor();
    // The end is shown first and the start last, so the start stays in view when both do not fit;
    // the caret is left at the start.
    cursor.setPosition(text.boxPosition(endIndex));
    box().setTextCursor(cursor);
    cursor.setPosition(text.boxPosition(startIndex));
    box().setTextCursor(cursor);
}

QString DocumentTextAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

} // namespace markbench
