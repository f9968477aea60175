#pragma once

#include "markbench/shell/TextMarks.h"
#include "platform/TextFile.h"

#include <QString>

#include <vector>

namespace markbench {

// A text as a document text box is given it, found in one pass over the
// text: each line end as one "\n", the box's marks as stand-ins, and where
// each hidden character sits (positions are the box's, UTF-16 units).
struct ShownText
{
    struct Mark
    {
        int position;
        char32_t mark;
    };
    struct LineEndAt
    {
        // The position of the line's "\n".
        int position;
        platform::LineEnd lineEnd;
    };

    QString text;
    TextMarkStandIns standIns;
    // A run too long to wrap at word boundaries (see WrapChoice).
    bool longUnbrokenRun = false;
    std::vector<Mark> marks;
    // The line ends other than the usual one, when they are kept.
    std::vector<LineEndAt> lineEnds;
};

// The text to show; with keepLineEnds, each line end that is not the usual
// one is listed so the line can be written back with it.
ShownText prepareShownText(const QString &text, platform::LineEnd usual, bool keepLineEnds);

} // namespace markbench
