// SPDX-License-Identifier: MIT
#include "SideBySide.h"
#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "platform/core/FileAccess.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>

#include <cstdint>
#include <utility>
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

// The finder's whole job from two files, as a run does it: read and prepare
// both, then both reports.
DuplicateTagReports findDuplicates(const QString &path1, const QString &path2, bool byHref)
{
    DuplicateTagOptions options;
    options.byParameter = byHref;
    options.parameterName = QStringLiteral("HREF");
    options.outputDuplicates = true;
    options.outputNonDuplicates = true;
    const QString text1 = prepareTagText(platform::readRegularFile(path1).bytes, QString());
    QString text2 = prepareTagText(platform::readRegularFile(path2).bytes, QString());
    return compareTags(text1, std::move(text2), options);
}

// Page i (1 or 2) of the pair of a size as a file, a tag or two to a line.
QString pairFile(qsizetype size, int i)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("bench_duplicatetags_%1_%2.html").arg(size).arg(i));
    QFile file(path);
    if (file.size() >= size)
        return path;
    const QString &page = i == 1 ? pair(size).first : pair(size).second;
    QString lines = page;
    lines.replace(QStringLiteral("> "), QStringLiteral(">\r\n"));
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.toUtf8());
    return path;
}

// The job from files against tagcmp's hash version writing the same two
// reports, interleaved run by run; peak memory from a fresh process each.
void BM_FindVsTagcmp(benchmark::State &state)
{
    const bool byHref = state.range(1) != 0;
    const QString path1 = pairFile(state.range(0), 1);
    const QString path2 = pairFile(state.range(0), 2);
    const std::string file1 = path1.toStdString();
    const std::string file2 = path2.toStdString();
    // Its two report files go to a folder of their own.
    const QTemporaryDir reports;
    const std::string out = reports.path().toStdString();
    const std::string reference = bench::referenceProgram("tagcmp");
    std::vector<std::string> referenceArgs{reference, "hash", file1, file2, "--out", out};
    if (byHref) {
        referenceArgs.push_back("--param");
        referenceArgs.push_back("HREF");
    }
    bench::SideBySide runs;
    for (auto _ : state) {
        if (!reference.empty())
            runs.reference(bench::runProcess(referenceArgs).seconds);
        const double seconds = bench::secondsOf([&] {
            const DuplicateTagReports reports = findDuplicates(path1, path2, byHref);
            benchmark::DoNotOptimize(reports.duplicates.constData());
        });
        runs.product(seconds);
        state.SetIterationTime(seconds);
    }
    runs.report(state);
    const std::string self = bench::selfProgram();
    state.counters["peak_MiB"] =
        bench::peakOf({self, "--peak-of", "find", file1, file2, byHref ? "1" : "0"});
    state.counters["idle_MiB"] = bench::peakOf({self, "--peak-of", "none", file1, file2, "0"});
    if (!reference.empty())
        state.counters["ref_peak_MiB"] = bench::peakOf(referenceArgs);
}
BENCHMARK(BM_FindVsTagcmp)
    ->ArgsProduct({{1ll << 20, 10ll << 20}, {0, 1}})
    ->ArgNames({"chars", "byHref"})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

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

int main(int argc, char **argv)
{
    // A fresh process doing the job once, for its peak memory: --peak-of
    // find|none FILE1 FILE2 BYHREF.
    if (argc == 6 && std::strcmp(argv[1], "--peak-of") == 0) {
        if (std::strcmp(argv[2], "find") == 0) {
            const DuplicateTagReports reports =
                findDuplicates(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                               argv[5][0] == '1');
            benchmark::DoNotOptimize(reports.duplicates.constData());
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
