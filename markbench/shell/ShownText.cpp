// SPDX-License-Identifier: MIT
#include "markbench/shell/ShownText.h"

#include "markbench/shell/WrapChoice.h"

namespace markbench {

ShownText prepareShownText(const QString &text, platform::LineEnd usual, bool keepLineEnds,
                           qsizetype runBlocksOf)
{
    using platform::LineEnd;
    ShownText shown;
    StandInCandidates candidates;
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    // The text is copied only from the first character that changes.
    QString out;
    bool copying = false;
    qsizetype copiedTo = 0;
    // Appends the unchanged stretch from copiedTo up to, but not including, i. The caller must
    // then append its replacement and move copiedTo past what it replaced.
    auto copyTo = [&](qsizetype i) {
        if (!copying) {
            out.reserve(n + 16);
            copying = true;
        }
        out.append(QStringView(in + copiedTo, in + i));
    };
    // Output position minus input position.
    qsizetype shift = 0;
    // Inserted breaks do not reset this count, so longRun tells of the text's own runs and not of
    // the blocks they are cut into.
    qsizetype run = 0;
    bool longRun = false;
    const bool inBlocks = n > kLinesInBlocksAbove;
    shown.breaksInBlocks = inBlocks;
    // Where the block being written started, in the output.
    qsizetype blockStart = 0;
    // With runBlocksOf 10000 and a run from position 0, the break goes in at output position
    // 10000, shift becomes 1 and the next block starts at 10001. Where a break may not go, the
    // next character is tried.
    auto breakRunBefore = [&](qsizetype i) {
        if (i + shift - blockStart < runBlocksOf || !mayBreakRunBefore(QChar(in[i])))
            return;
        copyTo(i);
        out += u'\n';
        copiedTo = i;
        shown.insertedBreaks.push_back(int(i + shift));
        ++shift;
        blockStart = i + shift;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        // Most characters are none of the ones looked at.
        if (c > u' ' && c < 0x2028) {
            breakRunBefore(i);
            if (++run > kLongestWordWrappedRun)
                longRun = true;
            continue;
        }
        if (c == u'\n' || c == u'\r') {
            run = 0;
            const qsizetype at = i;
            LineEnd end = LineEnd::Lf;
            if (c == u'\r') {
                end = LineEnd::Cr;
                if (i + 1 < n && in[i + 1] == u'\n') {
                    end = LineEnd::CrLf;
                    ++i;
                }
            }
            const qsizetype position = at + shift;
            char16_t shownBreak = u'\n';
            // In a big text, a break 400 characters into its block becomes U+2028 and the block
            // goes on; one 1000 or more in stays a newline and ends the block.
            if (inBlocks && position - blockStart < kLinesInBlocksOf)
                shownBreak = QChar::LineSeparator;
            else
                blockStart = position + 1;
            if (end != LineEnd::Lf || shownBreak != u'\n') {
                copyTo(at);
                out += QChar(shownBreak);
                copiedTo = i + 1;
            }
            // CR LF is two units in and one out, so shift drops by 1; for a single CR or LF it
            // stays.
            shift -= i - at;
            if (keepLineEnds && end != usual)
                shown.lineEnds.push_back({int(position), end});
            continue;
        }
        if (isRunBreak(QChar(c)) && c != QChar::ParagraphSeparator) {
            run = 0;
            const qsizetype position = i + shift;
            if (inBlocks && c == QChar::LineSeparator)
                shown.lineSeparators.push_back(int(position));
            // One blank gives way to one break, so shift does not change.
            if ((c == u' ' || c == u'\t') && position - blockStart >= kLongLineBlocksOf) {
                copyTo(i);
                out += u'\n';
                copiedTo = i + 1;
                shown.blanks.push_back({int(position), c});
                blockStart = position + 1;
            }
            continue;
        }
        if (isTextMark(c)) {
            // Two units held for the stand-in, chosen once the whole text is seen.
            copyTo(i);
            shown.marks.push_back({int(out.size()), c});
            out += u'\0';
            out += u'\0';
            copiedTo = i + 1;
            ++shift;
            run = c == kParagraphMark ? 0 : run + 1;
            continue;
        }
        breakRunBefore(i);
        if (++run > kLongestWordWrappedRun)
            longRun = true;
        // Only the high half looks for its pair; the low half comes round by itself and counts as
        // one more unit of the run.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1]))
            candidates.note(QChar::surrogateToUcs4(c, in[i + 1]));
    }

    shown.standIns = candidates.choose();
    shown.longUnbrokenRun = longRun;
    if (!copying) {
        shown.text = text;
        return shown;
    }
    copyTo(n);
    QChar *data = out.data();
    for (const ShownText::Mark &mark : shown.marks) {
        const char32_t standIn = standInFor(mark.mark, shown.standIns);
        data[mark.position] = QChar(QChar::highSurrogate(standIn));
        data[mark.position + 1] = QChar(QChar::lowSurrogate(standIn));
    }
    shown.text = std::move(out);
    return shown;
}

} // namespace markbench
