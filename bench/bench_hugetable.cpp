// SPDX-License-Identifier: MIT
// Tables of any size in the grid: opening sparse tables of 1 M, 100 M and
// 2^31 - 1 short records and scrolling to their last record, with the peak
// resident memory; the first screen of real tables of 1 M and 10 M Ledgerly
// records, and the export window's start-up over them, each timed side by side
// with a table of 1 k records (the ratio shows what grows with the table); and
// a screen of 120 rows whose memos are one text of 1 MiB, side by side with
// the same rows without memos.
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

const QString kFolder = QDir::temp().filePath(QStringLiteral("ledgerly-hugebench"));

// A one-field table of 8-byte records whose header claims the count; the file
// is grown to its full length as a sparse file.
QString sparseTable(qint64 records)
{
    const QString folder = QDir(kFolder).filePath(QString::number(records));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Ledgerly.dbf"));
    QByteArray header(65, '\0');
    header[0] = 0x03;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((records >> (8 * i)) & 0xFF);
    header[8] = 65;
    header[10] = 8;
    header.replace(32, 9, "PRODUCTID");
    header[32 + 11] = 'C';
    header[32 + 16] = 7;
    header[64] = 0x0D;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(header) != 65 ||
        !file.resize(65 + records * 8))
        return {};
    return folder;
}

// A Ledgerly table of the given number of records written as other programs
// write one, every 997th record deleted; made once and kept for the run. With
// memos, every description is a memo, and all point at one line of 1 MiB.
QString realTable(qint64 records, bool memos = false)
{
    const QString folder =
        QDir(kFolder).filePath(QStringLiteral("%1-%2").arg(memos ? "memo" : "real").arg(records));
    const QString path = QDir(folder).filePath(QStringLiteral("Ledgerly.dbf"));
    struct Field
    {
        const char *name;
        char type;
        int width;
        int decimals;
    };
    const Field fields[] = {
        {"PRODUCTID", 'C', 10, 0}, {"DESCRIPT", memos ? 'M' : 'C', memos ? 10 : 40, 0},
        {"PRICE", 'N', 10, 2},     {"SHIPPING", 'N', 8, 2},
        {"MISC1", 'C', 10, 0},     {"MISC2", 'C', 10, 0}};
    const int headerLength = 32 + 32 * 6 + 1;
    const int recordLength = 1 + 10 + fields[1].width + 10 + 8 + 10 + 10;
    if (QFileInfo(path).size() == headerLength + records * recordLength + 1)
        return folder;
    QDir().mkpath(folder);
    QByteArray header(headerLength, '\0');
    header[0] = 0x03;
    for (int i = 0; i < 4; ++i)
        header[4 + i] = char((records >> (8 * i)) & 0xFF);
    header[8] = char(headerLength & 0xFF);
    header[9] = char(headerLength >> 8);
    header[10] = char(recordLength);
    header[29] = 0x57;
    for (int f = 0; f < 6; ++f) {
        char *at = header.data() + 32 + 32 * f;
        std::snprintf(at, 11, "%s", fields[f].name);
        at[11] = fields[f].type;
        at[16] = char(fields[f].width);
        at[17] = char(fields[f].decimals);
    }
    header[headerLength - 1] = 0x0D;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(header) != headerLength)
        return {};
    QByteArray chunk;
    char record[128];
    for (qint64 r = 0; r < records; ++r) {
        const QByteArray description =
            memos ? QByteArray("1").rightJustified(10) : "Item " + QByteArray::number(r);
        std::snprintf(record, sizeof record, "%cP%07lld  %-*s%10.2f%8.2f%-10s%-10s",
                      r % 997 == 996 ? '*' : ' ', static_cast<long long>(r % 10000000),
                      fields[1].width, description.constData(), double(r % 100000) / 100.0,
                      double(r % 3000) / 100.0, "Misc", "");
        chunk.append(record, recordLength);
        if (chunk.size() >= (4 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    chunk.append('\x1A');
    file.write(chunk);
    if (memos) {
        // All of them point at block 1, one line of 1 MiB.
        QFile memo(QDir(folder).filePath(QStringLiteral("Ledgerly.dbt")));
        QByteArray bytes = QByteArray("\x02\0\0\0", 4).leftJustified(512, '\0');
        bytes += QByteArray(1 << 20, 'm') + "\x1A\x1A";
        if (!memo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            memo.write(bytes) != bytes.size())
            return {};
    }
    return folder;
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A shown grid bound to a data control over the table in a folder.
struct BoundGrid
{
    explicit BoundGrid(qint64 records) : BoundGrid(sparseTable(records)) {}
    explicit BoundGrid(const QString &folder)
        : grid({{QStringLiteral("ITEM#"), QStringLiteral("PRODUCTID"), Qt::AlignLeft,
                 ledgerly::NumberFormat::None, 945},
                {QStringLiteral("DESCRIPTION"), QStringLiteral("DESCRIPT"), Qt::AlignLeft,
                 ledgerly::NumberFormat::None, 5370}})
    {
        grid.resize(600, 400);
        data.DatabaseName = folder;
        data.RecordSource = QStringLiteral("Ledgerly");
        grid.bind(&data);
        grid.show();
    }

    ledgerly::DataGrid grid;
    ledgerly::DataControl data;
};

void BM_OpenInGrid(benchmark::State &state)
{
    BoundGrid bound(state.range(0));
    ledgerly::DataGrid &grid = bound.grid;
    ledgerly::DataControl &data = bound.data;
    for (auto _ : state) {
        if (!data.Refresh().error.isEmpty()) {
            state.SkipWithError("cannot open the table");
            return;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.tableModel()->rowCount());
    }
    state.counters["peak RSS MiB"] = peakRssMiB();
}

void BM_ScrollToEnd(benchmark::State &state)
{
    BoundGrid bound(state.range(0));
    ledgerly::DataGrid &grid = bound.grid;
    ledgerly::DataControl &data = bound.data;
    if (!data.Refresh().error.isEmpty()) {
        state.SkipWithError("cannot open the table");
        return;
    }
    for (auto _ : state) {
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QApplication::processEvents();
    }
    state.counters["peak RSS MiB"] = peakRssMiB();
}

// Times one step on the table of state.range(0) records and, right after, on
// the 1 k table; the first is the benchmark's time, the ratio a counter.
void sideBySide(benchmark::State &state, const std::function<double(qint64)> &step)
{
    double product = 0;
    double reference = 0;
    for (auto _ : state) {
        const double ms = step(state.range(0));
        reference += step(1000);
        product += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["vs 1k records"] = reference > 0 ? product / reference : 0;
}

// Opening a real table and showing its first screen in a shown grid.
void BM_FirstScreen(benchmark::State &state)
{
    const QString big = realTable(state.range(0));
    const QString small = realTable(1000);
    BoundGrid bigGrid(big);
    BoundGrid smallGrid(small);
    sideBySide(state, [&](qint64 records) {
        BoundGrid &bound = records == 1000 ? smallGrid : bigGrid;
        const auto start = std::chrono::steady_clock::now();
        if (!bound.data.Refresh().error.isEmpty())
            return 0.0;
        QApplication::processEvents();
        bound.grid.viewport()->repaint();
        return msSince(start);
    });
    state.counters["peak RSS MiB"] = peakRssMiB();
}

// The export window made, shown and painted over a real table.
void BM_WindowStartUp(benchmark::State &state)
{
    const QString big = realTable(state.range(0));
    const QString small = realTable(1000);
    sideBySide(state, [&](qint64 records) {
        const auto start = std::chrono::steady_clock::now();
        ledgerly::frmSimpleExport window(records == 1000 ? small : big);
        window.show();
        QApplication::processEvents();
        window.repaint();
        return msSince(start);
    });
}

// One Page Down and the screen it shows, on 120 rows whose memo cells all
// point at one text of 1 MiB, side by side with the same rows without memos.
void BM_ScreenOverHugeMemos(benchmark::State &state)
{
    ledgerly::frmSimpleExport memos(realTable(120, true));
    ledgerly::frmSimpleExport plain(realTable(120));
    const auto screen = [](ledgerly::frmSimpleExport &window) {
        ledgerly::DataGrid &grid = *window.DBGrid1;
        const auto start = std::chrono::steady_clock::now();
        if (grid.topRow() + 2 * grid.fullRows() > 120)
            grid.setTopRow(0);
        else
            grid.setTopRow(grid.topRow() + grid.fullRows());
        grid.viewport()->repaint();
        return msSince(start);
    };
    memos.show();
    plain.show();
    QApplication::processEvents();
    double product = 0;
    double reference = 0;
    for (auto _ : state) {
        const double ms = screen(memos);
        reference += screen(plain);
        product += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["vs no memos"] = reference > 0 ? product / reference : 0;
}

} // namespace

BENCHMARK(BM_OpenInGrid)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEnd)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FirstScreen)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_WindowStartUp)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ScreenOverHugeMemos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char **argv)
{
    // Offscreen unless a display is asked for (xvfb-run and QT_QPA_PLATFORM=xcb
    // paints with the desktop's fonts).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(kFolder).removeRecursively();
    return 0;
}
