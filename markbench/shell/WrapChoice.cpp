#include "markbench/shell/WrapChoice.h"

namespace markbench {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator;
}

} // namespace

bool holdsLongUnbrokenRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isBlank(c) ? 0 : run + 1;
        if (run > kLongestWordWrappedRun)
            return true;
    }
    return false;
}

bool longUnbrokenRunAt(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype start = position;
    while (start > 0 && !isBlank(text[start - 1]) && position - start <= kLongestWordWrappedRun)
        --start;
    qsizetype end = position;
    while (end < text.size() && !isBlank(text[end]) && end - start <= kLongestWordWrappedRun)
        ++end;
    return end - start > kLongestWordWrappedRun;
}

QTextOption::WrapMode wrapModeFor(bool longUnbrokenRun)
{
    return longUnbrokenRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

} // namespace markbench
