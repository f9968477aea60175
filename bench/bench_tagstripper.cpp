// SPDX-License-Identifier: MIT
#include "SideBySide.h"
#include "markbench/tools/tagstripper/TagStripper.h"
#include "platform/core/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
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

// The stripper's whole job from a file, as the dialog runs it: read, decode
// and strip, a part at a time.
QString stripFile(const QString &path, bool blankLines)
{
    return stripTagsFromFile(path, blankLines).value_or(QString());
}

// The page of a size written to a file once, for the programs that read it.
QString pageFile(qsizetype size)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("bench_tagstripper_%1.html").arg(size));
    QFile file(path);
    if (file.size() != size && file.open(QIODevice::WriteOnly))
        file.write(page(size));
    return path;
}

// The product's job from a file against the C loop of strip_ref, interleaved
// run by run; cat of the same bytes is the floor. Peak memory is measured in a
// fresh process of this benchmark doing the job once.
void BM_StripFileVsStripRef(benchmark::State &state)
{
    const QString path = pageFile(state.range(0));
    const bool blankLines = state.range(1) != 0;
    const std::string file = path.toStdString();
    const std::string reference = bench::referenceProgram("strip_ref");
    std::vector<std::string> referenceArgs{reference};
    if (blankLines)
        referenceArgs.push_back("-b");
    referenceArgs.push_back(file);
    bench::SideBySide runs;
    qsizetype outputBytes = 0;
    for (auto _ : state) {
        if (!reference.empty())
            runs.reference(bench::runProcess(referenceArgs).seconds);
        runs.floor(bench::runProcess({bench::catProgram(), file}).seconds);
        const double seconds = bench::secondsOf([&] {
            const QString text = stripFile(path, blankLines);
            outputBytes = text.size() * qsizetype(sizeof(QChar));
            benchmark::DoNotOptimize(text.constData());
        });
        runs.product(seconds);
        state.SetIterationTime(seconds);
    }
    runs.report(state);
    const std::string self = bench::selfProgram();
    const double peak = bench::peakOf({self, "--peak-of", "strip", file, blankLines ? "1" : "0"});
    state.counters["peak_MiB"] = peak;
    state.counters["idle_MiB"] = bench::peakOf({self, "--peak-of", "none", file, "0"});
    state.counters["peak_per_io"] = peak / (double(state.range(0) + outputBytes) / (1 << 20));
    if (!reference.empty())
        state.counters["ref_peak_MiB"] = bench::peakOf(referenceArgs);
}
BENCHMARK(BM_StripFileVsStripRef)
    ->ArgsProduct({{10ll << 20, 100ll << 20}, {0, 1}})
    ->ArgNames({"bytes", "blank"})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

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

int main(int argc, char **argv)
{
    // A fresh process doing the job once, for its peak memory: --peak-of
    // strip|none FILE BLANK.
    if (argc == 5 && std::strcmp(argv[1], "--peak-of") == 0) {
        if (std::strcmp(argv[2], "strip") == 0) {
            const QString text = stripFile(QString::fromLocal8Bit(argv[3]), argv[4][0] == '1');
            benchmark::DoNotOptimize(text.constData());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
