// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/TagParsing.h"

#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"
#include "markbench/tools/duplicatetags/TagFinder.h"
#include "platform/core/LargePages.h"
#include "platform/core/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markbench {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Maps each code point on its own; a mapping that would change the number of
// UTF-16 units keeps the character, so positions never move.
template <char32_t (*map)(char32_t)> QString mapCase(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            o[i] = map(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(c, in[i + 1]);
            const char32_t mapped = map(code);
            const char32_t kept = QChar::requiresSurrogates(mapped) ? mapped : code;
            o[i] = QChar::highSurrogate(kept);
            o[i + 1] = QChar::lowSurrogate(kept);
            ++i;
            continue;
        }
        const char32_t mapped = map(c);
        o[i] = QChar::requiresSurrogates(mapped) ? c : static_cast<char16_t>(mapped);
    }
    return out;
}

char32_t upper(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return QChar::toUpper(c);
}

char32_t lower(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toLower(c);
}

} // namespace

namespace {

// Bit k set where units[k] is a control character (below 32), for up to 64
// units.
quint64 controlsIn(const char16_t *units, qsizetype size)
{
    quint64 controls = 0;
    qsizetype k = 0;
#if defined(__SSE2__)
    if (size == 64) {
        const __m128i top = _mm_set1_epi16(31);
        const __m128i zero = _mm_setzero_si128();
        // Sixteen units a step; a unit is at most 31 exactly where this is zero.
        for (; k < 64; k += 16) {
            const __m128i a =
                _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k)), top);
            const __m128i b = _mm_subs_epu16(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k + 8)), top);
            const auto sixteen = quint64(quint32(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero)))));
            controls |= sixteen << k;
        }
        return controls;
    }
#endif
    for (; k < size; ++k)
        controls |= quint64(units[k] < 32) << k;
    return controls;
}

// Moves the characters of units from..to that are not control characters
// (below 32) down to kept, and returns where they end. Each one removed is
// reported at its place in the whole text of n characters, which is shift
// past its place in units.
//
// The control characters of 64 units at a time are found as bits; each run
// between two of them moves down in one copy. A copy reaches no unit past
// its run, so none not yet read.
qsizetype removeControls(char16_t *units, qsizetype kept, qsizetype from, qsizetype to,
                         qsizetype shift, qsizetype n, DuplicateTagProgress *progress)
{
    qsizetype run = from;
    const auto moveRunTo = [&](qsizetype end) {
        if (kept != run && end != run)
            std::memmove(units + kept, units + run, size_t(end - run) * sizeof(char16_t));
        kept += end - run;
    };
    for (qsizetype block = from; block < to; block += 64) {
        for (quint64 controls = controlsIn(units + block, std::min<qsizetype>(64, to - block));
             controls; controls &= controls - 1) {
            const qsizetype at = block + std::countr_zero(controls);
            moveRunTo(at);
            run = at + 1;
            if (progress)
                progress->setValue(static_cast<int>(double(at + shift + 1) / double(n) * 100.0));
        }
    }
    moveRunTo(to);
    return kept;
}

// RemoveControlChars on the text's own buffer: the runs between control
// characters move down over them.
void removeControlCharsInPlace(QString &text, const QString &caption,
                               DuplicateTagProgress *progress)
{
    if (progress)
        progress->setCaption(caption);
    const qsizetype n = text.size();
    text.truncate(
        removeControls(reinterpret_cast<char16_t *>(text.data()), 0, 0, n, 0, n, progress));
    if (progress)
        progress->setValue(0);
}

// The first c at or after from in units, or n; what a tag's value looks for
// is near, so this is inline.
inline qsizetype findUnit(const char16_t *units, qsizetype from, qsizetype n, char16_t c)
{
    qsizetype i = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(eight, wanted)))
            return i + std::countr_zero(static_cast<unsigned>(mask)) / 2;
    }
#endif
    while (i < n && units[i] != c)
        ++i;
    return std::min(i, n);
}

// UTF-16 units of valid UTF-8: one a character, two for one past U+FFFF.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return units;
}

// Bytes decoded at a time, so each piece is stripped of its control
// characters while it is still in the processor's cache.
constexpr qsizetype kPiece = 64 << 10;

} // namespace

QString RemoveControlChars(QStringView text, const QString &caption, DuplicateTagProgress *progress)
{
    QString result = text.toString();
    removeControlCharsInPlace(result, caption, progress);
    return result;
}

QString prepareTagText(const QByteArray &bytes, const QString &caption,
                       DuplicateTagProgress *progress)
{
    QByteArrayView body(bytes);
    if (body.startsWith(kBom))
        body = body.sliced(3);
    if (!body.isValidUtf8()) {
        QString text = platform::decodeWindows1252(bytes);
        removeControlCharsInPlace(text, caption, progress);
        return text;
    }
    if (progress)
        progress->setCaption(caption);
    // As decodeText decodes it: a second BOM is a character of the text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const qsizetype n = progress ? utf16Length(body) : 0;
    // No more units than bytes, and room for what a decoder may ask beyond.
    QString text(body.size() + 4, Qt::Uninitialized);
    platform::preferLargePages(text.data(), text.size() * qsizetype(sizeof(QChar)));
    auto *units = reinterpret_cast<char16_t *>(text.data());
    qsizetype kept = 0;
    qsizetype decoded = 0;
    for (qsizetype at = 0; at < body.size(); at += kPiece) {
        const QChar *end =
            decoder.appendToBuffer(reinterpret_cast<QChar *>(units + kept),
                                   body.sliced(at, std::min(kPiece, body.size() - at)));
        const qsizetype to = reinterpret_cast<const char16_t *>(end) - units;
        const qsizetype from = kept;
        kept = removeControls(units, kept, from, to, decoded - from, n, progress);
        decoded += to - from;
    }
    text.truncate(kept);
    text.squeeze();
    if (progress)
        progress->setValue(0);
    return text;
}

QStringView NextTag(QStringView text, qsizetype &position)
{
    return TagFinder(text).next(position);
}

QString tagUpper(QStringView text)
{
    return mapCase<upper>(text);
}

QString tagLower(QStringView text)
{
    return mapCase<lower>(text);
}

bool tagHoldsName(QStringView upperTag, QStringView upperName)
{
    return !upperTag.isEmpty() && upperTag.contains(upperName);
}

TagSpan tagParamSpan(QStringView upperTag, QStringView upperName)
{
    return tagParamSpanAt(upperTag, upperTag.indexOf(upperName));
}

TagSpan tagParamSpanAt(QStringView upperTag, qsizetype nameAt)
{
    const qsizetype size = upperTag.size();
    const auto indexOf = [&](char16_t c, qsizetype from) {
        const qsizetype at = findUnit(upperTag.utf16(), from, size, c);
        return at < size ? at : -1;
    };
    // The value never takes in the tag's closing ">".
    const qsizetype end = upperTag.endsWith(u'>') ? size - 1 : size;
    const qsizetype equals = indexOf(u'=', std::max<qsizetype>(nameAt, 0));
    qsizetype i = equals < 0 ? 0 : equals + 1;
    while (i < size && upperTag[i] == u' ')
        ++i;
    if (i >= end)
        return {i, 0};
    if (upperTag[i] == u'"') {
        const qsizetype quote = indexOf(u'"', i + 1);
        return {i, (quote >= 0 ? quote + 1 : end) - i};
    }
    const qsizetype blank = indexOf(u' ', i);
    return {i, (blank >= 0 && blank < end ? blank : end) - i};
}

QString TagParamValue(QStringView tag, QStringView name)
{
    const TagSpan span = tagParamSpan(tagUpper(tag), tagUpper(name));
    return tag.sliced(span.start, span.length).toString();
}

} // namespace markbench
