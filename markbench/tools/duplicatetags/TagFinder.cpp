// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/TagFinder.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markbench {

// Turns up to 64 units of the text, starting at block, into the bit masks lt_ and gt_, which find
// then reads for each tag until it moves to another block.
void TagFinder::loadBlock(qsizetype block)
{
    block_ = block;
    lt_ = 0;
    gt_ = 0;
    const char16_t *units = text_.utf16() + block;
    const qsizetype size = std::min<qsizetype>(64, text_.size() - block);
    qsizetype k = 0;
#if defined(__SSE2__)
    if (size == 64) {
        const __m128i lt = _mm_set1_epi16(u'<');
        const __m128i gt = _mm_set1_epi16(u'>');
        // Sixteen units a step: their two comparisons packed to bytes.
        for (; k < 64; k += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k + 8));
            // The pack keeps unit order, a in the low eight bits and b in the high eight, so a "<"
            // at unit 19 is bit 3 when k is 16 and lands on bit 19.
            const auto lts = quint64(quint32(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_cmpeq_epi16(a, lt), _mm_cmpeq_epi16(b, lt)))));
            const auto gts = quint64(quint32(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_cmpeq_epi16(a, gt), _mm_cmpeq_epi16(b, gt)))));
            lt_ |= lts << k;
            gt_ |= gts << k;
        }
        return;
    }
#endif
    for (; k < size; ++k) {
        lt_ |= quint64(units[k] == u'<') << k;
        gt_ |= quint64(units[k] == u'>') << k;
    }
}

} // namespace markbench
