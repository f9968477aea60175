// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/ShownText.h"
#include "markbench/shell/TextMarks.h"
#include "platform/core/TextFile.h"

#include <QString>
#include <QTextFormat>

#include <optional>
#include <vector>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace markbench {

// A document text box keeps what its characters cannot say in the formats of
// its characters, where undo, redo, cut and paste carry them along:
// - a stand-in that shows a mark carries the mark's code point, so a
//   stand-in character the user types or pastes is told from it;
// - a line break whose line end is not the document's usual one carries that
//   end, so a line not edited is written back as it was read. A break the
//   user makes carries none: it gets the usual end;
// - where breaks inside blocks are U+2028 (see ShownText), a U+2028 of the
//   text itself says so;
// - a break shown in place of a blank of a long line (see ShownText)
//   carries that blank, and a break inserted into a long run carries
//   kInsertedBreakProperty: it is no character of the text.
inline constexpr int kHiddenMarkProperty = QTextFormat::UserProperty + 1;
inline constexpr int kLineEndProperty = QTextFormat::UserProperty + 2;
inline constexpr int kOwnLineSeparatorProperty = QTextFormat::UserProperty + 3;
inline constexpr int kBlankBreakProperty = QTextFormat::UserProperty + 4;
inline constexpr int kInsertedBreakProperty = QTextFormat::UserProperty + 5;

// How a box shows its text.
struct BoxShape
{
    TextMarkStandIns standIns;
    // U+2028 is a break unless it carries kOwnLineSeparatorProperty.
    bool breaksInBlocks = false;
};

// The format without the properties, for what the user adds.
QTextCharFormat withoutHiddenText(QTextCharFormat format);

// Gives the document's breaks and stand-ins the formats of the shown text's
// line ends and marks, as the text was just set; not an undo step.
void markHiddenText(QTextDocument &document, const ShownText &shown);

// The document's text from position from to to (-1: the end): stand-ins of
// marks as the marks, each break as "\n", inserted breaks left out, and
// where the box holds a unit more than the text, so positions in the box and
// offsets into the text map both ways.
struct DocumentText
{
    QString text;
    // The box position the text starts at.
    int from = 0;
    // In order, box positions that hold one unit more than the text: a
    // mark's stand-in (two units for its one) and an inserted break (one
    // unit for none). A text offset there maps to the position before it.
    std::vector<int> extraUnits;

    int textOffset(int boxPosition) const;
    int boxPosition(int textOffset) const;
};
DocumentText documentText(const QTextDocument &document, const BoxShape &shape, int from = 0,
                          int to = -1);
// Only the mapping of the whole text's offsets, without its characters.
DocumentText documentOffsets(const QTextDocument &document, const BoxShape &shape);

// The whole text with each line's own end (the usual one for lines the user
// made), as it is written to the file.
QString documentFileText(const QTextDocument &document, const BoxShape &shape,
                         platform::LineEnd usual);

// Inserts text the user typed or pasted at the cursor, in place of its
// selection, as one undo step: its marks as stand-ins, any stand-in
// characters as themselves, its line ends as breaks with the usual end.
void insertUserText(QTextCursor &cursor, QStringView text, const BoxShape &shape);

// Whether the box's character at position is an inserted break.
bool isInsertedBreak(const QTextDocument &document, int position);

// Backspace (forward false) or Delete at a cursor without a selection next to
// an inserted break: deletes the text's character beyond the break, as one
// undo step, and returns true; returns false anywhere else.
bool deleteAcrossInsertedBreak(QTextCursor &cursor, bool forward);

} // namespace markbench
