// SPDX-License-Identifier: MIT
#include "markbench/shell/TextMarks.h"

#include <array>

namespace markbench {

namespace {

bool isNonCharacter(char32_t c)
{
    return (c & 0xFFFE) == 0xFFFE;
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

// One flag for each of the 131070 code points from kFirst to kLast.
StandInCandidates::StandInCandidates() : used_(kLast - kFirst + 1, false) {}

TextMarkStandIns StandInCandidates::choose() const
{
    std::array<char32_t, 3> chosen{};
    char32_t next = kFirst;
    for (char32_t &standIn : chosen) {
        // A text without candidates gets U+F0000, U+F0001 and U+F0002. At least three candidates
        // must be unused, as the search has no other end.
        while (isNonCharacter(next) || used_[next - kFirst])
            ++next;
        standIn = next++;
    }
    return {chosen[0], chosen[1], chosen[2]};
}

} // namespace markbench
