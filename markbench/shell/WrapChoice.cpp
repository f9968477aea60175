// SPDX-License-Identifier: MIT
#include "markbench/shell/WrapChoice.h"

namespace markbench {

// Measures the run backwards and then forwards from position, which is first clamped to the text.
// Once 10001 characters are found behind it the answer is known, and the forward loop does not run
// at all.
bool longUnbrokenRunAt(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype start = position;
    while (start > 0 && !isRunBreak(text[start - 1]) && position - start <= kLongestWordWrappedRun)
        --start;
    qsizetype end = position;
    while (end < text.size() && !isRunBreak(text[end]) && end - start <= kLongestWordWrappedRun)
        ++end;
    return end - start > kLongestWordWrappedRun;
}

QTextOption::WrapMode wrapModeFor(bool longUnbrokenRun)
{
    return longUnbrokenRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace markbench
