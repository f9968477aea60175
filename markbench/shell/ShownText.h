// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/TextMarks.h"
#include "markbench/shell/WrapChoice.h"
#include "platform/core/TextFile.h"

#include <QString>

#include <vector>

namespace markbench {

// A text as a document text box is given it, found in one pass over the
// text: each line end as one break, the box's marks as stand-ins, and where
// each hidden character sits (positions are the box's, UTF-16 units).
//
// The text box spends most of the time of a big text making one block a
// line. A text of more than kLinesInBlocksAbove characters is shown with
// lines gathered into blocks of about kLinesInBlocksOf characters: breaks
// inside a block are U+2028, which the box lays out as a line end too, so it
// looks and moves the same, and every position stays what it was.
//
// Qt lays out a whole block again for each key typed in it, so a line longer
// than kLongLineBlocksOf characters is shown as several blocks: the first
// blank past that length in each is shown as a break instead. The blank's
// place stays a position of its own, so positions are unchanged here too.
// A run that has no blank for kLongRunBlocksOf characters gets a break
// inserted between two of its characters: a position of the box that holds
// nothing of the text, mapped as the second unit of a mark's stand-in is
// (see DocumentText).
struct ShownText
{
    struct Mark
    {
        int position;
        char32_t mark;
    };
    struct LineEndAt
    {
        // The position of the line's break.
        int position;
        platform::LineEnd lineEnd;
    };

    QString text;
    TextMarkStandIns standIns;
    // Whether breaks inside blocks are U+2028.
    bool breaksInBlocks = false;
    // A run too long to wrap at word boundaries (see WrapChoice).
    bool longUnbrokenRun = false;
    std::vector<Mark> marks;
    // Where the text's own U+2028 are, when breaks inside blocks are U+2028 too.
    std::vector<int> lineSeparators;
    // The blanks shown as breaks.
    struct Blank
    {
        int position;
        char16_t blank;
    };
    std::vector<Blank> blanks;
    // The breaks inserted into runs without blanks.
    std::vector<int> insertedBreaks;
    // The line ends other than the usual one, when they are kept.
    std::vector<LineEndAt> lineEnds;
};

inline constexpr qsizetype kLinesInBlocksAbove = 1000000;
inline constexpr qsizetype kLinesInBlocksOf = 1000;
inline constexpr qsizetype kLongLineBlocksOf = 2000;
// A run too long for a block is wrapped anywhere, too.
inline constexpr qsizetype kLongRunBlocksOf = kLongestWordWrappedRun;

// Whether an inserted break may go before c: not between the halves of a
// surrogate pair, nor before a combining mark or a joiner.
inline bool mayBreakRunBefore(QChar c)
{
    return !c.isLowSurrogate() && (c.isSurrogate() || !c.isMark()) && c != QChar(0x200D);
}

// The text to show; with keepLineEnds, each line end that is not the usual
// one is listed so the line can be written back with it.
// A run without blanks gets a break inserted every runBlocksOf characters.
ShownText prepareShownText(const QString &text, platform::LineEnd usual, bool keepLineEnds,
                           qsizetype runBlocksOf = kLongRunBlocksOf);

} // namespace markbench
