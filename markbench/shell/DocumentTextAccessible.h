// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace markbench {

class DocumentTextBox;

// What a screen reader reads of a document text box: its real text (see
// DocumentTextBox::realText), with offsets into that text, not the stand-ins
// the box shows.
class DocumentTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DocumentTextAccessible(DocumentTextBox &box);
    // Makes every document text box answer with this interface.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    DocumentTextBox &box() const;
    void select(int startOffset, int endOffset);
};

} // namespace markbench
