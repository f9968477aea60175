#include "markbench/tools/duplicatetags/TagParsing.h"

#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"

namespace markbench {

namespace {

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

QString RemoveControlChars(QStringView text, const QString &caption, DuplicateTagProgress *progress)
{
    if (progress)
        progress->setCaption(caption);
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i].unicode() >= 32)
            continue;
        result.append(text.sliced(runStart, i - runStart));
        runStart = i + 1;
        if (progress)
            progress->setValue(static_cast<int>(double(i + 1) / double(n) * 100.0));
    }
    result.append(text.sliced(runStart));
    if (progress)
        progress->setValue(0);
    return result;
}

QStringView NextTag(QStringView text, qsizetype &position)
{
    const qsizetype open = text.indexOf(u'<', position);
    if (open < 0)
        return {};
    const qsizetype close = text.indexOf(u'>', open + 1);
    if (close < 0)
        return {};
    position = close + 1;
    return text.sliced(open, close - open + 1);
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
    const qsizetype size = upperTag.size();
    // The value never takes in the tag's closing ">".
    const qsizetype end = upperTag.endsWith(u'>') ? size - 1 : size;
    const qsizetype nameAt = std::max<qsizetype>(upperTag.indexOf(upperName), 0);
    const qsizetype equals = upperTag.indexOf(u'=', nameAt);
    qsizetype i = equals < 0 ? 0 : equals + 1;
    while (i < size && upperTag[i] == u' ')
        ++i;
    if (i >= end)
        return {i, 0};
    if (upperTag[i] == u'"') {
        const qsizetype quote = upperTag.indexOf(u'"', i + 1);
        return {i, (quote >= 0 ? quote + 1 : end) - i};
    }
    const qsizetype blank = upperTag.indexOf(u' ', i);
    return {i, (blank >= 0 && blank < end ? blank : end) - i};
}

QString TagParamValue(QStringView tag, QStringView name)
{
    const TagSpan span = tagParamSpan(tagUpper(tag), tagUpper(name));
    return tag.sliced(span.start, span.length).toString();
}

} // namespace markbench
