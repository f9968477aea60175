// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/FoldedTagSet.h"

#include "markbench/tools/duplicatetags/TagParsing.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markbench {

namespace {

// ASCII capitals to small letters, nothing else changed. Texts equal in
// tagLower's case, or in tagUpper's, are equal after this when each is given
// as itself (all in ASCII) or as its folded form: ASCII letters then differ in
// case at most, and letters equal but for case are equal in either case.
inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// The same on four UTF-16 units at once: the lanes with a capital get 0x20.
inline quint64 foldAscii4(quint64 units)
{
    constexpr quint64 lanes = 0x0001000100010001ull;
    const quint64 top = units & (0x8000 * lanes);
    const quint64 low = units & (0x7FFF * lanes);
    const quint64 atLeastA = low + (0x8000 - 'A') * lanes;
    const quint64 pastZ = low + (0x8000 - 'Z' - 1) * lanes;
    const quint64 capital = atLeastA & ~pastZ & ~top & (0x8000 * lanes);
    return units | (capital >> 10);
}

// Four units from text at i, zeros past its end.
inline quint64 unitsAt(const char16_t *text, qsizetype i, qsizetype n)
{
    quint64 units = 0;
    if (n - i >= 4) {
        std::memcpy(&units, text + i, sizeof units);
        return units;
    }
    // Built in a register: a short copy through memory stalls the load after it.
    for (qsizetype k = n - 1; k >= i; --k)
        units = (units << 16) | text[k];
    return units;
}

#if defined(__SSE2__)
// Whether eight units of an ASCII text, their capitals folded (all of it is
// ASCII, so signed comparisons hold), are the eight kept bytes.
inline bool equalEight(const char16_t *units, const char *kept)
{
    const __m128i beforeA = _mm_set1_epi16('A' - 1);
    const __m128i afterZ = _mm_set1_epi16('Z' + 1);
    __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    const __m128i capital =
        _mm_and_si128(_mm_cmpgt_epi16(text, beforeA), _mm_cmplt_epi16(text, afterZ));
    text = _mm_or_si128(text, _mm_and_si128(capital, _mm_set1_epi16(32)));
    const __m128i bytes = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i *>(kept)), _mm_setzero_si128());
    return _mm_movemask_epi8(_mm_cmpeq_epi16(text, bytes)) == 0xFFFF;
}
#endif

constexpr qsizetype kNotAscii = -2;

// indexOfUpperName in a text all in ASCII, telling whether the text is in
// the same pass: kNotAscii when it is not. A name with a letter other than
// ASCII (in upper case) is in no ASCII text, and its units meet none here.
qsizetype indexInAscii(QStringView text, QStringView upperName)
{
    const char16_t *t = text.utf16();
    const char16_t *name = upperName.utf16();
    const qsizetype n = text.size();
    const qsizetype m = upperName.size();
    const char16_t first = foldAscii(name[0]);
    const auto matchesAt = [&](qsizetype i) {
        qsizetype k = 1;
        while (k < m && foldAscii(t[i + k]) == foldAscii(name[k]))
            ++k;
        return k == m;
    };
    qsizetype found = -1;
    qsizetype i = 0;
    char16_t any = 0;
#if defined(__SSE2__)
    // Eight places at a time are tried for the name's first letter, in
    // either case, until it is found.
    const __m128i lower = _mm_set1_epi16(short(first));
    const __m128i upper =
        _mm_set1_epi16(short(first >= u'a' && first <= u'z' ? first - 32 : first));
    __m128i anyEight = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        anyEight = _mm_or_si128(anyEight, eight);
        if (found >= 0)
            continue;
        // Two bits a unit.
        auto places = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(eight, lower), _mm_cmpeq_epi16(eight, upper))));
        for (; places; places &= ~(3u << std::countr_zero(places))) {
            const qsizetype at = i + std::countr_zero(places) / 2;
            if (at + m > n)
                break;
            if (matchesAt(at)) {
                found = at;
                break;
            }
        }
    }
    const __m128i above = _mm_and_si128(anyEight, _mm_set1_epi16(short(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) != 0xFFFF)
        return kNotAscii;
#endif
    for (; i < n; ++i) {
        any |= t[i];
        if (found < 0 && i + m <= n && foldAscii(t[i]) == first && matchesAt(i))
            found = i;
    }
    return any < 0x80 ? found : kNotAscii;
}

} // namespace

qsizetype indexOfUpperName(QStringView text, QStringView upperName, QString &scratch)
{
    if (upperName.isEmpty())
        return 0;
    const qsizetype at = indexInAscii(text, upperName);
    if (at != kNotAscii)
        return at;
    scratch = tagUpper(text);
    return scratch.indexOf(upperName);
}

FoldedTagSet::FoldedTagSet(TagCase tagCase, size_t expectedTexts)
    : case_(tagCase), slots_(std::bit_ceil(std::max<size_t>(1024, 2 * expectedTexts)))
{
}

namespace {

// The hash of a text as it is compared, and (in all) every unit of it OR-ed
// together, which tells whether it is all ASCII in the same pass.
quint32 hashOf(QStringView text, quint64 &all)
{
    const char16_t *units = text.utf16();
    const qsizetype n = text.size();
    // Two lanes of four units each, so the multiplications overlap.
    quint64 hash = 0x9E3779B97F4A7C15ull ^ quint64(n);
    quint64 other = 0x2545F4914F6CDD1Dull;
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 first;
        quint64 second;
        std::memcpy(&first, units + i, sizeof first);
        std::memcpy(&second, units + i + 4, sizeof second);
        any |= first | second;
        hash = (hash ^ foldAscii4(first)) * 0xFF51AFD7ED558CCDull;
        other = (other ^ foldAscii4(second)) * 0xC4CEB9FE1A85EC53ull;
        hash ^= hash >> 32;
        other ^= other >> 29;
    }
    if (i + 4 <= n) {
        quint64 four;
        std::memcpy(&four, units + i, sizeof four);
        any |= four;
        hash = (hash ^ foldAscii4(four)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
        i += 4;
    }
    if (i < n) {
        // The last four units, reaching back over some already taken when
        // the text has four: one read instead of one a unit.
        quint64 four;
        if (n >= 4)
            std::memcpy(&four, units + n - 4, sizeof four);
        else
            four = unitsAt(units, i, n);
        any |= four;
        other = (other ^ foldAscii4(four)) * 0xFF51AFD7ED558CCDull;
        other ^= other >> 32;
    }
    all = any;
    hash ^= (other << 31) | (other >> 33);
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return quint32(hash);
}

bool allAscii(quint64 all)
{
    return !(all & 0xFF80FF80FF80FF80ull);
}

} // namespace

bool FoldedTagSet::equal(const Slot &slot, QStringView text, bool ascii) const
{
    const qsizetype n = text.size();
    if (slot.size != n || ascii != !(slot.where & kFolded))
        return false;
    const char16_t *units = text.utf16();
    if (ascii) {
        const char *kept = ascii_.data() + slot.where;
        qsizetype i = 0;
#if defined(__SSE2__)
        for (; i + 8 <= n; i += 8) {
            if (!equalEight(units + i, kept + i))
                return false;
        }
        // The last units, as the eight that end the text.
        if (i < n && n >= 8)
            return equalEight(units + n - 8, kept + n - 8);
#endif
        for (; i < n; ++i) {
            if (foldAscii(units[i]) != char16_t(kept[i]))
                return false;
        }
        return true;
    }
    const char16_t *kept =
        reinterpret_cast<const char16_t *>(folded_[slot.where & ~kFolded].utf16());
    for (qsizetype i = 0; i < n; i += 4) {
        const quint64 a = unitsAt(kept, i, n);
        const quint64 b = unitsAt(units, i, n);
        if (a != b && foldAscii4(a) != foldAscii4(b))
            return false;
    }
    return true;
}

size_t FoldedTagSet::find(QStringView text, bool ascii, quint32 hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.where == kEmpty || (slot.hash == hash && equal(slot, text, ascii)))
            return i;
    }
}

FoldedTagSet::Probe FoldedTagSet::probe(QStringView text) const
{
    Probe probe;
    // Compared as itself when all in ASCII, else as its folded form.
    quint64 all = 0;
    probe.key = text;
    probe.hash = hashOf(text, all);
    if (!allAscii(all)) {
        probe.scratch = case_ == TagCase::Lower ? tagLower(text) : tagUpper(text);
        probe.key = probe.scratch;
        probe.hash = hashOf(probe.key, all);
        probe.ascii = allAscii(all);
    }
    __builtin_prefetch(&slots_[probe.hash & (slots_.size() - 1)]);
    return probe;
}

void FoldedTagSet::prefetchKey(const Probe &probe) const
{
    const Slot &home = slots_[probe.hash & (slots_.size() - 1)];
    if (home.where != kEmpty && !(home.where & kFolded))
        __builtin_prefetch(ascii_.data() + home.where);
}

void FoldedTagSet::insert(const Probe &probe)
{
    const QStringView key = probe.key;
    if (slots_[find(key, probe.ascii, probe.hash)].where != kEmpty)
        return;
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    Slot &slot = slots_[find(key, probe.ascii, probe.hash)];
    slot.hash = probe.hash;
    slot.size = quint32(key.size());
    if (probe.ascii) {
        slot.where = ascii_.size();
        ascii_.resize(ascii_.size() + size_t(key.size()));
        char *kept = ascii_.data() + slot.where;
        const char16_t *units = key.utf16();
        for (qsizetype i = 0; i < key.size(); ++i)
            kept[i] = char(foldAscii(units[i]));
    } else {
        slot.where = kFolded | folded_.size();
        folded_.push_back(key.toString());
    }
    ++used_;
}

bool FoldedTagSet::contains(const Probe &probe) const
{
    return slots_[find(probe.key, probe.ascii, probe.hash)].where != kEmpty;
}

void FoldedTagSet::grow()
{
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
        if (slot.where == kEmpty)
            continue;
        size_t i = slot.hash & mask;
        while (slots_[i].where != kEmpty)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

} // namespace markbench
