// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/HtmlTokens.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

#include <array>

class QPlainTextEdit;
class QTextBlock;

namespace markbench {

// Colours the HTML in a text box. Lines are coloured when they are first laid
// out or painted, and edited lines as they change, so a text of any size
// appears as fast as without colouring and an edit costs the lines on screen.
// Colours are formats of the lines' layouts: the text, the caret, the
// selection, the undo history and the modified state stay as they are.
class HtmlColouring : public QObject
{
public:
    // Colours the text box for its lifetime; owned by it.
    explicit HtmlColouring(QPlainTextEdit &edit);

    // Colours the lines now on screen; painting calls it by itself.
    void colourVisibleLines();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class LineLayout;

    void textChanged(int position, int removed, int added);
    // Works out the entry states of the lines from the first changed one on.
    void updateEntryStates(const QTextBlock &first, const QTextBlock &last);
    // Stores the entry states of the lines after from and before to (invalid
    // for the end), from from's entry state, and returns to's.
    HtmlScanState scanLines(const QTextBlock &from, HtmlScanState entry, const QTextBlock &to);
    HtmlScanState entryState(QTextBlock &block);
    // Colours the line unless its colours are up to date for the part from
    // needFrom to needTo (offsets in the line).
    void colourLine(QTextBlock &block, HtmlScanState entry, int needFrom, int needTo);
    // Colours a line the box is about to lay out, so that it is laid out once,
    // already coloured; a line whose state is not yet known waits for painting.
    void colourBeforeLayout(const QTextBlock &block);
    // How many lines the screen holds at most, plus one.
    int screenLines() const;
    // Lets a line on screen keep its shaped glyphs, so that painting it again
    // does not shape it again (coloured lines are shaped part by part, which
    // costs several times a plain line's shaping).
    void keepGlyphs(QTextBlock &block);
    // Lines outside from..to (to -1: all lines) give their glyphs up.
    void dropGlyphs(int from, int to);
    void takePalette();

    QPlainTextEdit &edit_;
    QWidget *viewport_;
    // The document's layout while it is the one set here.
    QPointer<LineLayout> lineLayout_;
    // Lines whose stored entry state (the line's user state) is up to date.
    int knownLines_ = 1;
    // The document's line count when last changed.
    int blockCount_ = 1;
    // Bumped when the colours change, so every line is coloured again.
    quint32 generation_ = 1;
    bool colouring_ = false;
    // Set while the document reports an edit.
    bool inChange_ = false;
    // The lines that keep their glyphs: a few screens at most.
    QList<int> glyphLines_;
    std::array<QTextCharFormat, HtmlPartCount> formats_;
};

} // namespace markbench
