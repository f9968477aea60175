#include "markbench/tools/tagstripper/TagStripper.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// The bytes the scan decides on, one bit each, for 64 bytes from block: "<",
// ">", CR, LF and every byte above 127. Every other byte is plain text, kept
// outside a tag and dropped inside one.
inline quint64 eventsOf(const unsigned char *block, qsizetype size)
{
    quint64 events = 0;
#if defined(__SSE2__)
    if (size == 64) {
        const __m128i lt = _mm_set1_epi8('<');
        const __m128i gt = _mm_set1_epi8('>');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16 * part));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
            // The sign bit marks the bytes above 127 by itself.
            const quint64 bits = quint32(_mm_movemask_epi8(_mm_or_si128(hit, v)));
            events |= bits << (16 * part);
        }
        return events;
    }
#endif
    for (qsizetype k = 0; k < size; ++k) {
        const unsigned char c = block[k];
        if (c == '<' || c == '>' || c == '\r' || c == '\n' || c >= 0x80)
            events |= quint64(1) << k;
    }
    return events;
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
    char16_t *o = out;
    char16_t *lineStart = out;
    bool inTag = false;
    // Whether the current line has any input byte, so a last line without a
    // line end still counts.
    bool lineOpen = false;
    const auto endLine = [&] {
        if (!includeBlankLines)
            o = trimLine(lineStart, o);
        if (includeBlankLines || o != lineStart) {
            *o++ = '\r';
            *o++ = '\n';
        }
        lineStart = o;
        lineOpen = false;
    };
    qsizetype i = 0;
    for (qsizetype block = 0; block < n; block += 64) {
        const qsizetype size = std::min<qsizetype>(64, n - block);
        quint64 events = eventsOf(in + block, size);
        const qsizetype blockEnd = block + size;
        while (i < blockEnd) {
            // Events the last one's bytes took in are passed.
            if (i > block)
                events &= i - block >= 64 ? 0 : ~quint64(0) << (i - block);
            const qsizetype next = events ? block + __builtin_ctzll(events) : blockEnd;
            if (next > i) {
                lineOpen = true;
                if (!inTag)
                    o = copyPlain(in + i, in + next, in + n, o);
                i = next;
                if (i == blockEnd)
                    break;
            }
            const unsigned char c = in[i];
            if (c == '\r' || c == '\n') {
                i += (c == '\r' && i + 1 < n && in[i + 1] == '\n') ? 2 : 1;
                endLine();
                continue;
            }
            lineOpen = true;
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
    if (lineOpen)
        endLine();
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
