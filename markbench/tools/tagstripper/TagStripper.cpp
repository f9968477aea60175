// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/TagStripper.h"

#include "platform/core/FileAccess.h"
#include "platform/core/LargePages.h"
#include "platform/core/TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define INKHOLD_X86_KERNELS 1
#endif

#if defined(__GNUC__) || defined(__clang__)
#define INKHOLD_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define INKHOLD_ALWAYS_INLINE inline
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

// The bytes the scan decides on, one bit each, for the 64 bytes from block:
// "<", ">", line ends (CR, LF) and bytes above 127. Every other byte is plain
// text, kept outside a tag and dropped inside one.
struct BlockBits
{
    quint64 lt = 0;
    quint64 gt = 0;
    quint64 lineEnds = 0;
    quint64 high = 0;
};

INKHOLD_ALWAYS_INLINE BlockBits portableBitsOf(const unsigned char *block)
{
    BlockBits bits;
#if defined(__SSE2__)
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
#else
    for (int k = 0; k < 64; ++k) {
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
#endif
    return bits;
}

// A kernel finds the bits of a block and appends the block's ASCII bytes
// whose bits are set, widened. The output has room past its end for the
// units a kernel writes beyond what it appends.
struct PortableKernel
{
    static BlockBits bitsOf(const unsigned char *block) { return portableBitsOf(block); }
    static char16_t *appendAscii(const unsigned char *block, quint64 kept, char16_t *o)
    {
        for (; kept; kept &= kept - 1)
            *o++ = block[std::countr_zero(kept)];
        return o;
    }
};

#ifdef INKHOLD_X86_KERNELS
#define INKHOLD_BMI2_TARGET "bmi,bmi2,popcnt"
#define INKHOLD_AVX512_TARGET "avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"

// Eight bytes at a time: the kept ones gathered into the low bytes, all eight
// widened and written.
struct Bmi2Kernel
{
    static BlockBits bitsOf(const unsigned char *block) { return portableBitsOf(block); }
    __attribute__((target(INKHOLD_BMI2_TARGET))) static char16_t *
    appendAscii(const unsigned char *block, quint64 kept, char16_t *o)
    {
        while (kept) {
            const int shift = std::countr_zero(kept) & ~7;
            const quint64 word = (kept >> shift) & 0xFF;
            quint64 bytes;
            std::memcpy(&bytes, block + shift, sizeof bytes);
            const quint64 packed = _pext_u64(bytes, _pdep_u64(word, 0x0101010101010101ull) * 0xFF);
            _mm_storeu_si128(
                reinterpret_cast<__m128i *>(o),
                _mm_unpacklo_epi8(_mm_cvtsi64_si128(qint64(packed)), _mm_setzero_si128()));
            o += _mm_popcnt_u64(word);
            kept &= ~(quint64(0xFF) << shift);
        }
        return o;
    }
};

// The whole block at once: compared into masks; each half widened, its kept
// units compressed to the front and all 32 written.
struct Avx512Kernel
{
    __attribute__((target(INKHOLD_AVX512_TARGET))) static BlockBits
    bitsOf(const unsigned char *block)
    {
        const __m512i v = _mm512_loadu_si512(block);
        BlockBits bits;
        bits.lt = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('<'));
        bits.gt = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('>'));
        bits.lineEnds = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r')) |
                        _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'));
        bits.high = _mm512_movepi8_mask(v);
        return bits;
    }
    __attribute__((target(INKHOLD_AVX512_TARGET))) static char16_t *
    appendAscii(const unsigned char *block, quint64 kept, char16_t *o)
    {
        const __m512i low =
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(block)));
        const __m512i high =
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 32)));
        const auto lowKept = __mmask32(kept);
        const auto highKept = __mmask32(kept >> 32);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi16(lowKept, low));
        o += _mm_popcnt_u32(lowKept);
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi16(highKept, high));
        return o + _mm_popcnt_u32(highKept);
    }
};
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

// Decodes kept bytes one at a time, for the words that hold a byte above 127.
// The scan only turns from keeping to dropping at ASCII bytes, which valid
// UTF-8 never puts inside a character, so the kept bytes are valid UTF-8 in
// turn: a character cut by a word's end goes on in the next word kept.
template <Output mode> struct ByteDecoder
{
    const std::array<char16_t, 32> *high =
        mode == Output::Windows1252ToUtf16 ? &windows1252High() : nullptr;
    char32_t code = 0;
    int more = 0;

    INKHOLD_ALWAYS_INLINE char16_t *put(unsigned char c, char16_t *o)
    {
        if (c < 0x80) {
            *o++ = c;
        } else if constexpr (mode == Output::Windows1252ToUtf16) {
            *o++ = c < 0xA0 ? (*high)[c - 0x80] : c;
        } else if (c >= 0xC0) {
            more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            code = c & (0x3F >> more);
        } else {
            code = (code << 6) | (c & 0x3F);
            if (--more == 0) {
                if (code >= 0x10000) {
                    *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                    *o++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
                } else {
                    *o++ = static_cast<char16_t>(code);
                }
            }
        }
        return o;
    }
};

// Where a scan stands between the parts of its input.
template <Output mode> struct ScanState
{
    char16_t *o = nullptr;
    char16_t *lineStart = nullptr;
    bool includeBlankLines = false;
    bool inTag = false;
    // Bytes at the start of the next block that the block before took: the
    // line feed of a CR LF.
    int skip = 0;
    // The bytes of the line's first and last characters kept so far, which
    // tell most lines to be kept as they are without reading them back.
    unsigned char firstByte = 0;
    unsigned char lastByte = 0;
    ByteDecoder<mode> decoder;
};

// One pass over the bytes, 64 at a time; the characters kept are written to
// the output already decoded. Every byte the scan decides on is ASCII, which
// UTF-8 and Windows-1252 both keep as one byte, so decoding as it copies gives
// the same text as decoding first.
//
// Short of the input's end, only the blocks with a byte after them are taken
// (that byte tells a CR LF), and the scan returns how many bytes it took; the
// rest comes again at the front of the next part.
//
// The in-tag flag before each byte of a block is the kind of the last "<" or
// ">" before it (the flag as it came in when there is none): adding a bit just
// after each "<" to the mask of the other bytes carries it up to the next "<"
// or ">".
template <Output mode, typename Kernel>
INKHOLD_ALWAYS_INLINE qsizetype scanWith(ScanState<mode> &state, const unsigned char *in,
                                         qsizetype n, bool atEnd)
{
    ByteDecoder<mode> decoder = state.decoder;
    char16_t *o = state.o;
    char16_t *lineStart = state.lineStart;
    const bool includeBlankLines = state.includeBlankLines;
    bool inTag = state.inTag;
    int skip = state.skip;
    unsigned char firstByte = state.firstByte;
    unsigned char lastByte = state.lastByte;
    const auto endLine = [&] {
        // A line that neither starts nor ends with a blank and starts above
        // 31 is kept as it is.
        if (!includeBlankLines &&
            (o == lineStart || firstByte == ' ' || lastByte == ' ' || firstByte <= 31))
            o = trimLine(lineStart, o);
        if (includeBlankLines || o != lineStart) {
            *o++ = '\r';
            *o++ = '\n';
        }
        lineStart = o;
    };
    // The bytes of the block whose bits are set in kept: ASCII through the
    // kernel, those above 127 one by one.
    const auto append = [&](const unsigned char *bytes, quint64 kept, quint64 high) {
        if (!kept)
            return;
        if (o == lineStart)
            firstByte = bytes[std::countr_zero(kept)];
        lastByte = bytes[63 - std::countl_zero(kept)];
        for (quint64 above = kept & high; above; above &= above - 1) {
            const quint64 bit = above & (~above + 1);
            const quint64 before = kept & (bit - 1);
            if (before)
                o = Kernel::appendAscii(bytes, before, o);
            o = decoder.put(bytes[std::countr_zero(above)], o);
            kept &= ~(before | bit);
        }
        if (kept)
            o = Kernel::appendAscii(bytes, kept, o);
    };
    // The last block, short of 64 bytes, is scanned from a copy padded with zeros.
    unsigned char last[64];
    const qsizetype end = atEnd ? n : (n - 1) & ~qsizetype(63);
    qsizetype block = 0;
    for (; block < end; block += 64) {
        const unsigned char *bytes = in + block;
        const int size = int(std::min<qsizetype>(64, n - block));
        if (size < 64) {
            std::memset(last, 0, sizeof last);
            std::memcpy(last, bytes, size_t(size));
            bytes = last;
        }
        const BlockBits bits = Kernel::bitsOf(bytes);
        const quint64 live =
            (~quint64(0) << skip) & (size == 64 ? ~quint64(0) : ~(~quint64(0) << size));
        const quint64 marks = bits.lt | bits.gt;
        const quint64 others = ~marks;
        const quint64 starts = (bits.lt << 1) | (inTag ? 1 : 0);
        const quint64 inTagBefore = (others + starts) ^ others;
        quint64 kept = ~inTagBefore & ~bits.lt & ~bits.lineEnds & live;
        if (marks)
            inTag = (bits.lt >> (63 - std::countl_zero(marks))) & 1;
        quint64 ends = bits.lineEnds & live;
        int from = skip;
        while (ends) {
            const int at = std::countr_zero(ends);
            const quint64 before = ~(~quint64(0) << at);
            append(bytes, kept & before, bits.high);
            kept &= ~before;
            const bool crLf = bytes[at] == '\r' && block + at + 1 < n && in[block + at + 1] == '\n';
            endLine();
            from = at + (crLf ? 2 : 1);
            ends &= from >= 64 ? 0 : ~quint64(0) << from;
        }
        append(bytes, kept, bits.high);
        skip = from > 64 ? 1 : 0;
    }
    // A last line without a line end.
    if (atEnd && n > 0 && in[n - 1] != '\r' && in[n - 1] != '\n')
        endLine();
    state.decoder = decoder;
    state.o = o;
    state.lineStart = lineStart;
    state.inTag = inTag;
    state.skip = skip;
    state.firstByte = firstByte;
    state.lastByte = lastByte;
    return std::min(block, n);
}

template <Output mode>
qsizetype scanPortably(ScanState<mode> &state, const unsigned char *in, qsizetype n, bool atEnd)
{
    return scanWith<mode, PortableKernel>(state, in, n, atEnd);
}

#ifdef INKHOLD_X86_KERNELS
// Each with every call to its kernel inlined, which the kernel's target
// allows only here.
template <Output mode>
__attribute__((target(INKHOLD_BMI2_TARGET), flatten)) qsizetype
scanWithBmi2(ScanState<mode> &state, const unsigned char *in, qsizetype n, bool atEnd)
{
    return scanWith<mode, Bmi2Kernel>(state, in, n, atEnd);
}

template <Output mode>
__attribute__((target(INKHOLD_AVX512_TARGET), flatten)) qsizetype
scanWithAvx512(ScanState<mode> &state, const unsigned char *in, qsizetype n, bool atEnd)
{
    return scanWith<mode, Avx512Kernel>(state, in, n, atEnd);
}
#endif

template <Output mode>
using Scan = qsizetype (*)(ScanState<mode> &, const unsigned char *, qsizetype, bool);

template <Output mode> Scan<mode> scanOf(StripKernel kernel)
{
    switch (kernel) {
#ifdef INKHOLD_X86_KERNELS
    case StripKernel::Bmi2:
        return &scanWithBmi2<mode>;
    case StripKernel::Avx512:
        return &scanWithAvx512<mode>;
#endif
    default:
        return &scanPortably<mode>;
    }
}

// Each line grows by at most the CR LF put after it, and each line but the
// last ends in at least one byte, so n bytes give at most 2n + 2 units; no
// unit of output needs more than one byte of input. Pages of the reserve that
// are never written are never touched, so it costs address space, not memory.
qsizetype outputBound(qsizetype n)
{
    return 2 * n + 2;
}

// Room past the output's end for the units a kernel writes beyond what it
// appends.
constexpr qsizetype kKernelSlack = 64;

// The output of a scan, sized for n bytes of input.
template <Output mode> QString startOutput(qint64 n, ScanState<mode> &state)
{
    QString out(outputBound(qsizetype(n)) + kKernelSlack, Qt::Uninitialized);
    platform::preferLargePages(out.data(), out.size() * qsizetype(sizeof(QChar)));
    state.o = state.lineStart = reinterpret_cast<char16_t *>(out.data());
    return out;
}

template <Output mode> void finishOutput(QString &out, const ScanState<mode> &state)
{
    out.truncate(state.o - reinterpret_cast<const char16_t *>(out.constData()));
    out.squeeze();
}

template <Output mode>
QString stripBytes(QByteArrayView body, bool includeBlankLines, StripKernel kernel)
{
    ScanState<mode> state;
    state.includeBlankLines = includeBlankLines;
    QString out = startOutput(body.size(), state);
    scanOf<mode>(kernel)(state, reinterpret_cast<const unsigned char *>(body.data()), body.size(),
                         true);
    finishOutput(out, state);
    return out;
}

// Bytes read from a file at a time: small enough to stay in the processor's
// cache between the read and the scan.
constexpr qsizetype kPart = 256 << 10;
// Room before a part for the bytes the part before left unscanned: less than
// a block and a character cut short.
constexpr qsizetype kCarry = 128;

// Where the bytes up to n can be checked as UTF-8 on their own: before a
// character that the bytes cut short, else n.
qsizetype wholeCharacters(const unsigned char *bytes, qsizetype n)
{
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, n); ++k) {
        const unsigned char c = bytes[n - k];
        if (c < 0x80)
            return n;
        if (c >= 0xC0)
            return (c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2) > k ? n - k : n;
    }
    return n;
}

enum class FileStrip { Done, NotUtf8, Failed };

// The file read and stripped part by part. As UTF-8 each part is checked
// before it is scanned, and the first that is not valid stops the scan: the
// file is then stripped again as Windows-1252.
template <Output mode>
FileStrip stripFileParts(platform::FileReader &file, bool includeBlankLines, StripKernel kernel,
                         QString &out)
{
    const Scan<mode> scan = scanOf<mode>(kernel);
    ScanState<mode> state;
    state.includeBlankLines = includeBlankLines;
    // Room for the file as it was opened, within what the address space
    // allows; a file larger than that, or grown since, is given more below.
    out = startOutput(
        std::min<qint64>(file.sizeAtOpen(), std::numeric_limits<qsizetype>::max() / 16), state);
    std::vector<unsigned char> buffer(size_t(kCarry + kPart));
    unsigned char *const bytes = buffer.data();
    qint64 offset = 0;
    // Bytes in the buffer, where the scan goes on, and how far they are
    // checked as UTF-8.
    qsizetype have = 0;
    qsizetype begin = 0;
    qsizetype checked = 0;
    bool bomPassed = mode != Output::Utf8ToUtf16;
    for (;;) {
        const qint64 got = file.readAt(offset, reinterpret_cast<char *>(bytes + have), kPart);
        if (got < 0)
            return FileStrip::Failed;
        offset += got;
        have += qsizetype(got);
        const bool atEnd = got == 0;
        if (!bomPassed) {
            if (have < 3 && !atEnd)
                continue;
            bomPassed = true;
            if (QByteArrayView(bytes, have).startsWith(kBom))
                begin = checked = 3;
        }
        if constexpr (mode == Output::Utf8ToUtf16) {
            const qsizetype whole = atEnd ? have : wholeCharacters(bytes, have);
            if (!QByteArrayView(bytes + checked, whole - checked).isValidUtf8())
                return FileStrip::NotUtf8;
            checked = whole;
        }
        // A file that grew since it was opened needs more room.
        char16_t *first = reinterpret_cast<char16_t *>(out.data());
        const qsizetype used = state.o - first;
        const qsizetype needed = used + outputBound(have - begin) + kKernelSlack;
        if (needed > out.size()) {
            const qsizetype line = state.lineStart - first;
            out.resize(std::max(needed, 2 * out.size()));
            first = reinterpret_cast<char16_t *>(out.data());
            state.o = first + used;
            state.lineStart = first + line;
        }
        // Short of the end, a character the part cuts short waits for the next.
        const qsizetype scanned = atEnd || mode != Output::Utf8ToUtf16 ? have : checked;
        const qsizetype taken = scan(state, bytes + begin, scanned - begin, atEnd);
        if (atEnd)
            break;
        const qsizetype left = have - begin - taken;
        std::memmove(bytes, bytes + begin + taken, size_t(left));
        checked -= begin + taken;
        have = left;
        begin = 0;
    }
    finishOutput(out, state);
    return FileStrip::Done;
}

} // namespace

QList<StripKernel> availableStripKernels()
{
    QList<StripKernel> kernels{StripKernel::Portable};
#ifdef INKHOLD_X86_KERNELS
    if (__builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
        __builtin_cpu_supports("popcnt")) {
        kernels.append(StripKernel::Bmi2);
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vbmi2"))
            kernels.append(StripKernel::Avx512);
    }
#endif
    return kernels;
}

namespace {

StripKernel fastestKernel()
{
    static const StripKernel fastest = availableStripKernels().last();
    return fastest;
}

} // namespace

QString stripTags(const QByteArray &fileBytes, bool includeBlankLines, StripKernel kernel)
{
    QByteArrayView body(fileBytes);
    if (body.startsWith(kBom))
        body = body.sliced(3);
    if (body.isValidUtf8())
        return stripBytes<Output::Utf8ToUtf16>(body, includeBlankLines, kernel);
    return stripBytes<Output::Windows1252ToUtf16>(fileBytes, includeBlankLines, kernel);
}

QString stripTags(const QByteArray &fileBytes, bool includeBlankLines)
{
    return stripTags(fileBytes, includeBlankLines, fastestKernel());
}

std::optional<QString> stripTagsFromFile(const QString &path, bool includeBlankLines,
                                         StripKernel kernel)
{
    platform::FileReader file;
    if (file.open(path).failed())
        return std::nullopt;
    QString out;
    FileStrip done = stripFileParts<Output::Utf8ToUtf16>(file, includeBlankLines, kernel, out);
    if (done == FileStrip::NotUtf8) {
        out.clear();
        done = stripFileParts<Output::Windows1252ToUtf16>(file, includeBlankLines, kernel, out);
    }
    if (done == FileStrip::Failed)
        return std::nullopt;
    return out;
}

std::optional<QString> stripTagsFromFile(const QString &path, bool includeBlankLines)
{
    return stripTagsFromFile(path, includeBlankLines, fastestKernel());
}

} // namespace markbench
