#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/TagParsing.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <vector>

using namespace markbench;

namespace {

// A page of links, pictures and formatting tags; about a third of the link
// and picture targets are shared between the two pages of a pair.
QString generatePage(qsizetype size, std::uint32_t seed)
{
    QString page;
    page.reserve(size + 200);
    std::uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    while (page.size() < size) {
        const std::uint32_t target = next() % 30000;
        switch (next() % 5) {
        case 0:
            page += QStringLiteral("<A HREF=\"page%1.html\">Link %1</A> ").arg(target);
            break;
        case 1:
            page += QStringLiteral("<IMG SRC=pic%1.gif ALT=\"picture\">").arg(target);
            break;
        case 2:
            page += QStringLiteral("<P ALIGN=left>Some words of running text, 3 > 2.</P>");
            break;
        case 3:
            page += QStringLiteral("<a name=n%1 href=\"PAGE%1.HTML\" >more</a>").arg(target);
            break;
        default:
            page += QStringLiteral("<B>bold</B> <I>italic</I> <BR>");
            break;
        }
    }
    page.truncate(size);
    return page;
}

const std::pair<QString, QString> &pair(qsizetype size)
{
    static std::vector<std::pair<qsizetype, std::pair<QString, QString>>> pairs;
    for (const auto &[s, texts] : pairs) {
        if (s == size)
            return texts;
    }
    pairs.push_back({size, {generatePage(size, 1), generatePage(size, 2)}});
    return pairs.back().second;
}

// Both reports of a pair; second argument 0 = entire tag, 1 = by HREF.
void BM_CompareTags(benchmark::State &state)
{
    const auto &[primary, secondary] = pair(state.range(0));
    DuplicateTagOptions options;
    options.byParameter = state.range(1) != 0;
    options.parameterName = QStringLiteral("HREF");
    options.outputDuplicates = true;
    options.outputNonDuplicates = true;
    for (auto _ : state) {
        DuplicateTagReports reports = compareTags(primary, secondary, options);
        benchmark::DoNotOptimize(reports.duplicates.constData());
    }
    state.SetBytesProcessed(state.iterations() * (primary.size() + secondary.size()) * 2);
}

// Preparing one page of the pair, as each file is before the comparison.
void BM_RemoveControlChars(benchmark::State &state)
{
    const QString text = generatePage(state.range(0), 3).replace(u'>', QStringLiteral(">\r\n"));
    for (auto _ : state) {
        QString prepared = RemoveControlChars(text, QString());
        benchmark::DoNotOptimize(prepared.constData());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

// Page sizes in characters: 64 K, 1 M, 10 M.
void sizesAndModes(benchmark::internal::Benchmark *b)
{
    for (const std::int64_t size : {64ll << 10, 1ll << 20, 10ll << 20}) {
        for (const std::int64_t byParameter : {0, 1})
            b->Args({size, byParameter});
    }
    b->ArgNames({"chars", "byHref"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_CompareTags)->Apply(sizesAndModes);
BENCHMARK(BM_RemoveControlChars)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
