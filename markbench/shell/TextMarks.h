// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace markbench {

// The text box takes U+2029 as its paragraph mark and U+FDD0, U+FDD1 as its
// frame marks, and gives each back as a line end. A document shows them as
// stand-ins instead: code points of the supplementary private use area that
// its own text does not hold when it is shown. What the user adds later may
// hold them too, so the box tells a stand-in from a typed character by its
// format (see DocumentText), not by its code point alone.
struct TextMarkStandIns
{
    char32_t paragraph = 0;
    char32_t frameStart = 0;
    char32_t frameEnd = 0;
};

inline constexpr char32_t kParagraphMark = 0x2029;
inline constexpr char32_t kFrameStartMark = 0xFDD0;
inline constexpr char32_t kFrameEndMark = 0xFDD1;

inline bool isTextMark(char32_t c)
{
    return c == kParagraphMark || c == kFrameStartMark || c == kFrameEndMark;
}

// The stand-in that shows the mark.
char32_t standInFor(char32_t mark, const TextMarkStandIns &standIns);
// The mark the stand-in shows, or 0 for any other character.
char32_t markFor(char32_t standIn, const TextMarkStandIns &standIns);

// The candidates a text holds, noted as it is read, to choose three it does not.
class StandInCandidates
{
public:
    StandInCandidates();
    // Notes the code point if it is a candidate.
    void note(char32_t c)
    {
        if (c >= kFirst && c <= kLast)
            used_[c - kFirst] = true;
    }
    TextMarkStandIns choose() const;

private:
    // Planes 15 and 16: more code points than a text of at most a few
    // megabytes can hold all of.
    static constexpr char32_t kFirst = 0xF0000;
    static constexpr char32_t kLast = 0x10FFFD;
    std::vector<bool> used_;
};

} // namespace markbench
