#include "markbench/tools/tagstripper/TagStripper.h"

#include "platform/TextCodec.h"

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

#if defined(__SSE2__)
// Moves over whole blocks of 16 bytes that need no decision: inside a tag,
// bytes that are neither ">" nor a line end; outside, ASCII text that is
// neither "<" nor a line end, widened to the output. Stops at the block that
// holds such a byte, at its first one.
inline void skipRun(const unsigned char *in, qsizetype n, qsizetype &i, char16_t *&o, bool inTag)
{
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    if (inTag) {
        const __m128i gt = _mm_set1_epi8('>');
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
            const __m128i hit = _mm_or_si128(
                _mm_cmpeq_epi8(v, gt), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
            if (const int mask = _mm_movemask_epi8(hit)) {
                i += __builtin_ctz(static_cast<unsigned>(mask));
                return;
            }
        }
        return;
    }
    const __m128i lt = _mm_set1_epi8('<');
    // Every output unit comes from at least one input byte and a line's CR LF
    // from its line end, so o stays within 2i and 16 units fit while i + 16 <= n.
    for (; i + 16 <= n; i += 16, o += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + 8), _mm_unpackhi_epi8(v, zero));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), v),
                         _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (const int mask = _mm_movemask_epi8(hit)) {
            const int plain = __builtin_ctz(static_cast<unsigned>(mask));
            i += plain;
            o += plain;
            return;
        }
    }
}
#else
inline void skipRun(const unsigned char *, qsizetype, qsizetype &, char16_t *&, bool) {}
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
// decoded. Every byte the scan looks at is ASCII, which UTF-8 and
// Windows-1252 both keep as one byte, so decoding as it copies gives the same
// text as decoding first. Returns the end of the output.
template <Output mode>
char16_t *scan(const unsigned char *in, qsizetype n, char16_t *out, bool includeBlankLines)
{
    const std::array<char16_t, 32> *high =
        mode == Output::Windows1252ToUtf16 ? &windows1252High() : nullptr;
    char16_t *o = out;
    bool inTag = false;
    qsizetype i = 0;
    while (i < n) {
        char16_t *lineStart = o;
        while (i < n) {
            skipRun(in, n, i, o, inTag);
            if (i == n)
                break;
            const unsigned char c = in[i];
            if (c == '\r' || c == '\n')
                break;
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
        if (i < n)
            i += (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n') ? 2 : 1;
        if (!includeBlankLines) {
            o = trimLine(lineStart, o);
            if (o == lineStart)
                continue;
        }
        *o++ = '\r';
        *o++ = '\n';
    }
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

} // namespace

QString stripTags(const QByteArray &fileBytes, bool includeBlankLines)
{
    QByteArrayView body(fileBytes);
    if (body.startsWith(kBom))
        body = body.sliced(3);
    const bool utf8 = body.isValidUtf8();
    if (!utf8)
        body = fileBytes;
    QString out(outputBound(body.size()), Qt::Uninitialized);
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
