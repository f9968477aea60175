#include "markbench/shell/TextMarks.h"

#include <array>
#include <utility>

namespace markbench {

namespace {

// The code point at i, a surrogate pair taken as one; i moves past it.
char32_t nextCodePoint(QStringView text, qsizetype &i)
{
    const QChar c = text[i++];
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++]);
    return c.unicode();
}

bool isNonCharacter(char32_t c)
{
    return (c & 0xFFFE) == 0xFFFE;
}

QString replaceCodePoints(const QString &text,
                          const std::array<std::pair<char32_t, char32_t>, 3> &map)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = nextCodePoint(text, i);
        for (const auto &[from, to] : map) {
            if (c == from) {
                c = to;
                break;
            }
        }
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
    return out;
}

bool holdsAny(const QString &text, std::initializer_list<char32_t> points)
{
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        for (const char32_t p : points) {
            if (c == p)
                return true;
        }
    }
    return false;
}

} // namespace

char32_t standInFor(char32_t mark, const TextMarkStandIns &standIns)
{
    switch (mark) {
    case kParagraphMark:
        return standIns.paragraph;
    case kFrameStartMark:
        return standIns.frameStart;
    case kFrameEndMark:
        return standIns.frameEnd;
    default:
        return 0;
    }
}

char32_t markFor(char32_t standIn, const TextMarkStandIns &standIns)
{
    if (standIn == standIns.paragraph)
        return kParagraphMark;
    if (standIn == standIns.frameStart)
        return kFrameStartMark;
    if (standIn == standIns.frameEnd)
        return kFrameEndMark;
    return 0;
}

StandInCandidates::StandInCandidates() : used_(kLast - kFirst + 1, false) {}

TextMarkStandIns StandInCandidates::choose() const
{
    std::array<char32_t, 3> chosen{};
    char32_t next = kFirst;
    for (char32_t &standIn : chosen) {
        while (isNonCharacter(next) || used_[next - kFirst])
            ++next;
        standIn = next++;
    }
    return {chosen[0], chosen[1], chosen[2]};
}

TextMarkStandIns chooseStandIns(QStringView text)
{
    StandInCandidates candidates;
    for (qsizetype i = 0; i < text.size();)
        candidates.note(nextCodePoint(text, i));
    return candidates.choose();
}

QString hideTextMarks(const QString &text, const TextMarkStandIns &standIns)
{
    if (!holdsAny(text, {kParagraphMark, kFrameStartMark, kFrameEndMark}))
        return text;
    return replaceCodePoints(text, {{{kParagraphMark, standIns.paragraph},
                                     {kFrameStartMark, standIns.frameStart},
                                     {kFrameEndMark, standIns.frameEnd}}});
}

QString restoreTextMarks(const QString &shown, const TextMarkStandIns &standIns)
{
    if (!holdsAny(shown, {standIns.paragraph, standIns.frameStart, standIns.frameEnd}))
        return shown;
    return replaceCodePoints(shown, {{{standIns.paragraph, kParagraphMark},
                                      {standIns.frameStart, kFrameStartMark},
                                      {standIns.frameEnd, kFrameEndMark}}});
}

} // namespace markbench
