#include "markbench/shell/TextMarks.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace markbench {

namespace {

constexpr char32_t kParagraphMark = 0x2029;
constexpr char32_t kFrameStartMark = 0xFDD0;
constexpr char32_t kFrameEndMark = 0xFDD1;
// Planes 15 and 16 less their two non-characters each: more code points than
// a text of at most a few megabytes can hold all of.
constexpr char32_t kFirstStandIn = 0xF0000;
constexpr char32_t kLastStandIn = 0x10FFFD;

// The code point at i, a surrogate pair taken as one; i moves past it.
char32_t nextCodePoint(QStringView text, qsizetype &i)
{
    const QChar c = text[i++];
    if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i++]);
    return c.unicode();
}

bool isStandInCandidate(char32_t c)
{
    return c >= kFirstStandIn && c <= kLastStandIn && (c & 0xFFFE) != 0xFFFE;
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

TextMarkStandIns chooseStandIns(QStringView text)
{
    std::unordered_set<char32_t> used;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (isStandInCandidate(c))
            used.insert(c);
    }
    std::array<char32_t, 3> chosen{};
    char32_t next = kFirstStandIn;
    for (char32_t &standIn : chosen) {
        while (!isStandInCandidate(next) || used.count(next))
            ++next;
        standIn = next++;
    }
    return {chosen[0], chosen[1], chosen[2]};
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
