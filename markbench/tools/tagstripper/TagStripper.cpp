// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/TagStripper.h"

#include "platform/core/LargePages.h"
#include "platform/core/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace markbench {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Trims blanks off the line from lineStart to end; returns the new end, or
// lineStart when nothing above 31 is left.
char16_t *trimLine(char16_t *lineStart, char16_t *end)
{
    while (end > lineStart && end[-1] == u' ')
        --end;
    char16_t *first = lineStart;
    while (first < end && *first == u' ')
        ++first;
    const char16_t *kept = first;
    while (kept < end && *kept <= 31)
        ++kept;
    if (kept == end)
        return lineStart;
    if (first > lineStart) {
        std::memmove(lineStart, first, sizeof(char16_t) * static_cast<size_t>(end - first));
        end -= first - lineStart;
    }
    return end;
}

// The bytes the scan decides on, one bit each, for up to 64 bytes from
// block: "<", ">", line ends (CR, LF) and bytes above 127. Every other byte is
// plain text, kept outside a tag and dropped inside one.
struct BlockBits
{
    quint64 lt = 0;
    quint64 gt = 0;
    quint64 lineEnds = 0;
    quint64 high = 0;

    quint64 events() const { return lt | gt | lineEnds | high; }
};

inline BlockBits bitsOf(const unsigned char *block, qsizetype size)
{
    BlockBits bits;
#if defined(__SSE2__)
    if (size == 64) {
        const __m128i lt = _mm_set1_epi8('<');
        const __m128i gt = _mm_set1_epi8('>');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16 * part));
            const int shift = 16 * part;
            bits.lt |= quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lt)))) << shift;
            bits.gt |= quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(v, gt)))) << shift;
            bits.lineEnds |= quint64(quint32(_mm_movemask_epi8(
                                 _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))))
                             << shift;
            // The sign bit marks the bytes above 127 by itself.
            bits.high |= quint64(quint32(_mm_movemask_epi8(v))) << shift;
        }
        return bits;
    }
#endif
    for (qsizetype k = 0; k < size; ++k) {
        const unsigned char c = block[k];
        const quint64 bit = quint64(1) << k;
        if (c == '<')
            bits.lt |= bit;
        else if (c == '>')
            bits.gt |= bit;
        else if (c == '\r' || c == '\n')
            bits.lineEnds |= bit;
        else if (c >= 0x80)
            bits.high |= bit;
    }
    return bits;
}

// Appends the plain bytes from..to (all ASCII), widened. Blocks of 16 are
// read while the input has them, to inEnd, and written whole: the output has
// room past its end for the units written beyond the run.
inline char16_t *copyPlain(const unsigned char *from, const unsigned char *to,
                           const unsigned char *inEnd, char16_t *o)
{
    const qsizetype length = to - from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    qsizetype k = 0;
    for (; k < length && from + k + 16 <= inEnd; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + k));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + k), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + k + 8), _mm_unpackhi_epi8(v, zero));
    }
    for (; k < length; ++k)
        o[k] = from[k];
#else
    for (qsizetype k = 0; k < length; ++k)
        o[k] = from[k];
#endif
    return o + length;
}

// The output side of a scan: the line being built and the in-tag flag.
struct ScanState
{
    char16_t *o;
    char16_t *lineStart;
    bool includeBlankLines;
    bool inTag = false;
    // Whether the current line has any input byte, so a last line without a
    // line end still counts.
    bool lineOpen = false;

    void endLine()
    {
        if (!includeBlankLines)
            o = trimLine(lineStart, o);
        if (includeBlankLines || o != lineStart) {
            *o++ = '\r';
            *o++ = '\n';
        }
        lineStart = o;
        lineOpen = false;
    }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define INKHOLD_BLOCK_SCAN 1

bool hasBitManipulation()
{
    static const bool has = __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return has;
}

// Appends the bytes of the block from..to whose bits are set, widened,
// eight at a time.
__attribute__((target("bmi2,popcnt"))) inline char16_t *
appendKept(const unsigned char *block, quint64 bits, int from, int to, char16_t *o)
{
    for (int word = from / 8; word * 8 < to; ++word) {
        const quint64 kept = (bits >> (8 * word)) & 0xFF;
        quint64 bytes;
        std::memcpy(&bytes, block + 8 * word, sizeof bytes);
        const quint64 packed = _pext_u64(bytes, _pdep_u64(kept, 0x0101010101010101ull) * 0xFF);
        const __m128i units =
            _mm_unpacklo_epi8(_mm_cvtsi64_si128(qint64(packed)), _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), units);
        o += _mm_popcnt_u64(kept);
    }
    return o;
}

// A whole block of 64 ASCII bytes at once, from i (the block's first byte,
// or the one after it when that was the line feed of a CR LF before). The
// in-tag flag before each byte is the kind of the last "<" or ">" before it
// (the flag as it came in when there is none): adding a bit just after each
// "<" to the mask of the other bytes carries it up to the next "<" or ">".
__attribute__((target("bmi2,popcnt"))) void scanAsciiBlock(const unsigned char *in, qsizetype n,
                                                           qsizetype block, qsizetype &i,
                                                           quint64 lt, quint64 gt, quint64 lineEnds,
                                                           ScanState &state)
{
    const int skip = int(i - block);
    const quint64 live = ~quint64(0) << skip;
    const quint64 marks = lt | gt;
    const quint64 others = ~marks;
    const quint64 starts = (lt << 1) | (state.inTag ? 1 : 0);
    const quint64 inTagBefore = (others + starts) ^ others;
    const quint64 kept = ~inTagBefore & ~lt & ~lineEnds & live;
    if (marks)
        state.inTag = (lt >> (63 - __builtin_clzll(marks))) & 1;
    const unsigned char *bytes = in + block;
    quint64 ends = lineEnds & live;
    int from = skip;
    while (ends) {
        const int at = __builtin_ctzll(ends);
        const quint64 part = (~quint64(0) << from) & ~(~quint64(0) << at);
        state.o = appendKept(bytes, kept & part, from, at, state.o);
        if (at > from)
            state.lineOpen = true;
        const bool crLf = bytes[at] == '\r' && block + at + 1 < n && bytes[at + 1] == '\n';
        state.endLine();
        from = at + (crLf ? 2 : 1);
        ends &= from >= 64 ? 0 : ~quint64(0) << from;
    }
    if (from < 64) {
        state.o = appendKept(bytes, kept & (~quint64(0) << from), from, 64, state.o);
        state.lineOpen = true;
    }
    i = block + std::max(from, 64);
}
#endif

enum class Output { Utf8ToUtf16, Windows1252ToUtf16 };

// Windows-1252 characters of the bytes 0x80 to 0x9F, as the workbench decodes them.
const std::array<char16_t, 32> &windows1252High()
{
    static const std::array<char16_t, 32> table = [] {
        QByteArray bytes;
        for (int b = 0x80; b < 0xA0; ++b)
            bytes += static_cast<char>(b);
        const QString text = platform::decodeWindows1252(bytes);
        std::array<char16_t, 32> high{};
        for (int i = 0; i < 32; ++i)
            high[i] = text[i].unicode();
        return high;
    }();
    return table;
}

// One pass over the bytes; the characters kept are written to out already
// decoded. Every byte the scan decides on is ASCII, which UTF-8 and
// Windows-1252 both keep as one byte, so decoding as it copies gives the same
// text as decoding first. The scan goes from one such byte to the next, 64
// bytes at a time, and copies the plain text between them as a run. Returns
// the end of the output.
template <Output mode>
char16_t *scan(const unsigned char *in, qsizetype n, char16_t *out, bool includeBlankLines)
{
    const std::array<char16_t, 32> *high =
        mode == Output::Windows1252ToUtf16 ? &windows1252High() : nullptr;
    ScanState state{out, out, includeBlankLines};
    char16_t *&o = state.o;
    bool &inTag = state.inTag;
#ifdef INKHOLD_BLOCK_SCAN
    const bool blockScan = hasBitManipulation();
#endif
    qsizetype i = 0;
    for (qsizetype block = 0; block < n; block += 64) {
        const qsizetype size = std::min<qsizetype>(64, n - block);
        const BlockBits bits = bitsOf(in + block, size);
#ifdef INKHOLD_BLOCK_SCAN
        // A block all in ASCII is taken whole, unless a character from the
        // block before runs into it (only a CR LF's line feed may).
        if (blockScan && size == 64 && !bits.high && i - block <= 1) {
            scanAsciiBlock(in, n, block, i, bits.lt, bits.gt, bits.lineEnds, state);
            continue;
        }
#endif
        quint64 events = bits.events();
        const qsizetype blockEnd = block + size;
        while (i < blockEnd) {
            // Events the last one's bytes took in are passed.
            if (i > block)
                events &= i - block >= 64 ? 0 : ~quint64(0) << (i - block);
            const qsizetype next = events ? block + __builtin_ctzll(events) : blockEnd;
            if (next > i) {
                state.lineOpen = true;
                if (!inTag)
                    o = copyPlain(in + i, in + next, in + n, o);
                i = next;
                if (i == blockEnd)
                    break;
            }
            const unsigned char c = in[i];
            if (c == '\r' || c == '\n') {
                i += (c == '\r' && i + 1 < n && in[i + 1] == '\n') ? 2 : 1;
                state.endLine();
                continue;
            }
            state.lineOpen = true;
            ++i;
            if (inTag) {
                if (c == '>')
                    inTag = false;
            } else if (c == '<') {
                inTag = true;
            } else if (c < 0x80) {
                *o++ = c;
            } else if constexpr (mode == Output::Windows1252ToUtf16) {
                *o++ = c < 0xA0 ? (*high)[c - 0x80] : c;
            } else if constexpr (mode == Output::Utf8ToUtf16) {
                // The bytes were checked to be valid UTF-8 before the scan.
                char32_t code;
                int more;
                if (c < 0xE0) {
                    code = c & 0x1F;
                    more = 1;
                } else if (c < 0xF0) {
                    code = c & 0x0F;
                    more = 2;
                } else {
                    code = c & 0x07;
                    more = 3;
                }
                for (; more > 0; --more)
                    code = (code << 6) | (in[i++] & 0x3F);
                if (code >= 0x10000) {
                    *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                    *o++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
                } else {
                    *o++ = static_cast<char16_t>(code);
                }
            }
        }
    }
    if (state.lineOpen)
        state.endLine();
    return o;
}

// Each line grows by at most the CR LF put after it, and each line but the
// last ends in at least one byte, so the output has at most 2n + 2 units; no
// unit of output needs more than one byte of input. Pages of the reserve that
// are never written are never touched, so it costs address space, not memory.
qsizetype outputBound(qsizetype n)
{
    return 2 * n + 2;
}

// Room past the output's end for the last run copied in blocks.
constexpr qsizetype kRunSlack = 16;

} // namespace

QString stripTags(const QByteArray &fileBytes, bool includeBlankLines)
{
    QByteArrayView body(fileBytes);
    if (body.startsWith(kBom))
        body = body.sliced(3);
    const bool utf8 = body.isValidUtf8();
    if (!utf8)
        body = fileBytes;
    QString out(outputBound(body.size()) + kRunSlack, Qt::Uninitialized);
    platform::preferLargePages(out.data(), out.size() * qsizetype(sizeof(QChar)));
    const auto *in = reinterpret_cast<const unsigned char *>(body.data());
    auto *first = reinterpret_cast<char16_t *>(out.data());
    const char16_t *end =
        utf8 ? scan<Output::Utf8ToUtf16>(in, body.size(), first, includeBlankLines)
             : scan<Output::Windows1252ToUtf16>(in, body.size(), first, includeBlankLines);
    out.truncate(end - first);
    out.squeeze();
    return out;
}

} // namespace markbench
