#include "markbench/tools/tagstripper/TagStripper.h"
#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace markbench;

namespace {

// A page of typical HTML lines, mostly ASCII with a few accented letters (so
// the UTF-8 check sees multi-byte characters), CR LF line ends, a tag now and
// then spanning two lines.
QByteArray generatePage(qsizetype size)
{
    static const char *const lines[] = {
        "<P class=\"body\">Some running text &amp; more <B>bold</B> words here.</P>\r\n",
        "<A HREF=\"page%.html\">Link number % to the next page</A><BR>\r\n",
        "    \t<!-- a comment that says nothing -->   \r\n",
        "<TD ALIGN=left VALIGN=top>Caf\xC3\xA9 cr\xC3\xA8me, 3 < 4 and 5 > 2</TD>\r\n",
        "<IMG SRC=\"images/pic%.gif\" WIDTH=32\r\nHEIGHT=32 ALT=\"picture\">\r\n",
        "\r\n",
        "Plain text line without any tag at all, just words and more words.\r\n",
    };
    QByteArray page;
    page.reserve(size + 200);
    std::uint32_t state = 12345;
    while (page.size() < size) {
        state = state * 1664525u + 1013904223u;
        QByteArray line(lines[(state >> 16) % std::size(lines)]);
        line.replace('%', QByteArray::number((state >> 8) % 1000));
        page += line;
    }
    page.truncate(size);
    return page;
}

// The plain C loop the stripper is measured against: the same byte scan into a
// preallocated buffer, no decoding, no checks.
std::size_t cStrip(const char *in, std::size_t n, char *out, int blankLines)
{
    char *o = out;
    int inTag = 0;
    std::size_t i = 0;
    while (i < n) {
        char *start = o;
        for (; i < n && in[i] != '\r' && in[i] != '\n'; ++i) {
            const char c = in[i];
            if (inTag) {
                if (c == '>')
                    inTag = 0;
            } else if (c == '<') {
                inTag = 1;
            } else {
                *o++ = c;
            }
        }
        if (i < n)
            i += (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n') ? 2 : 1;
        if (!blankLines) {
            while (o > start && o[-1] == ' ')
                --o;
            char *first = start;
            while (first < o && *first == ' ')
                ++first;
            char *k = first;
            while (k < o && (unsigned char)*k <= 31)
                ++k;
            if (k == o) {
                o = start;
                continue;
            }
            std::memmove(start, first, (std::size_t)(o - first));
            o -= first - start;
        }
        *o++ = '\r';
        *o++ = '\n';
    }
    return (std::size_t)(o - out);
}

// The other way to honour the code page: decode the whole file first and scan
// 16-bit characters.
QString decodeFirstStrip(const QByteArray &bytes, bool blankLines)
{
    const QString text = platform::decodeText(bytes).text;
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    QString out(2 * n + 2, Qt::Uninitialized);
    QChar *o = out.data();
    bool inTag = false;
    qsizetype i = 0;
    while (i < n) {
        QChar *start = o;
        for (; i < n && in[i] != u'\r' && in[i] != u'\n'; ++i) {
            const QChar c = in[i];
            if (inTag) {
                if (c == u'>')
                    inTag = false;
            } else if (c == u'<') {
                inTag = true;
            } else {
                *o++ = c;
            }
        }
        if (i < n)
            i += (in[i] == u'\r' && i + 1 < n && in[i + 1] == u'\n') ? 2 : 1;
        if (!blankLines) {
            while (o > start && o[-1] == u' ')
                --o;
            QChar *first = start;
            while (first < o && *first == u' ')
                ++first;
            QChar *k = first;
            while (k < o && k->unicode() <= 31)
                ++k;
            if (k == o) {
                o = start;
                continue;
            }
            std::memmove(start, first, sizeof(QChar) * std::size_t(o - first));
            o -= first - start;
        }
        *o++ = u'\r';
        *o++ = u'\n';
    }
    out.truncate(o - out.constData());
    return out;
}

const QByteArray &page(qsizetype size)
{
    static std::vector<std::pair<qsizetype, QByteArray>> pages;
    for (const auto &[s, bytes] : pages) {
        if (s == size)
            return bytes;
    }
    pages.emplace_back(size, generatePage(size));
    return pages.back().second;
}

void BM_StripTags(benchmark::State &state)
{
    const QByteArray &bytes = page(state.range(0));
    const bool blankLines = state.range(1) != 0;
    for (auto _ : state) {
        QString text = stripTags(bytes, blankLines);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PlainCLoop(benchmark::State &state)
{
    const QByteArray &bytes = page(state.range(0));
    const int blankLines = state.range(1) != 0;
    std::vector<char> out(2 * std::size_t(bytes.size()) + 2);
    for (auto _ : state) {
        const std::size_t n =
            cStrip(bytes.constData(), std::size_t(bytes.size()), out.data(), blankLines);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeFirst(benchmark::State &state)
{
    const QByteArray &bytes = page(state.range(0));
    const bool blankLines = state.range(1) != 0;
    for (auto _ : state) {
        QString text = decodeFirstStrip(bytes, blankLines);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Sizes: 64 KB, 1 MB, 10 MB, 100 MB; second argument 1 = blank lines kept.
void sizesAndModes(benchmark::internal::Benchmark *b)
{
    for (const std::int64_t size : {64ll << 10, 1ll << 20, 10ll << 20, 100ll << 20}) {
        for (const std::int64_t blank : {0, 1})
            b->Args({size, blank});
    }
    b->ArgNames({"bytes", "blank"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PlainCLoop)->Apply(sizesAndModes);
BENCHMARK(BM_StripTags)->Apply(sizesAndModes);
BENCHMARK(BM_DecodeFirst)->Apply(sizesAndModes);

BENCHMARK_MAIN();
