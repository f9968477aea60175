// Opening a table in the grid and scrolling to its last record, for tables of
// 1 M, 100 M and 2^31 - 1 short records in sparse files; the peak resident
// memory is reported with each.
#include "ledgerly/data/DataControl.h"
#include "ledgerly/data/DataGrid.h"
#include "ledgerly/data/TableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>

#include <sys/resource.h>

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

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A shown grid bound to a data control over a table of the given size.
struct BoundGrid
{
    explicit BoundGrid(qint64 records)
        : grid({{QStringLiteral("ITEM#"), QStringLiteral("PRODUCTID"), Qt::AlignLeft,
                 ledgerly::NumberFormat::None, 945}})
    {
        grid.resize(600, 400);
        data.DatabaseName = sparseTable(records);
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(kFolder).removeRecursively();
    return 0;
}
