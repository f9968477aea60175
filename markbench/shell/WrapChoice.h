// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextOption>

namespace markbench {

// The document text box breaks lines at word boundaries. Qt finds that a
// line has none only by scanning the rest of the unbroken run, once a line,
// which costs the square of the run's length; a text holding such a run is
// wrapped anywhere instead, in linear time.

// Longer runs than this without a blank are wrapped anywhere.
inline constexpr qsizetype kLongestWordWrappedRun = 10000;

// A blank, tab or line end: where an unbroken run ends. A text holds a long
// run when more than kLongestWordWrappedRun characters follow one another
// without one (prepareShownText finds that as it reads the text).
inline bool isRunBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}
// Whether the unbroken run through position (or ending just before it) is
// that long; looks at no more than twice the limit's characters.
bool longUnbrokenRunAt(QStringView text, qsizetype position);
// The wrap mode for a text box whose text holds, or does not hold, such a run.
QTextOption::WrapMode wrapModeFor(bool longUnbrokenRun);

} // namespace markbench
