// SPDX-License-Identifier: MIT
// Text export of a Ledgerly table against pgdbf and ogr2ogr (run as programs
// when installed), the C reference dbf2csv_ref and a plain C loop over
// shapelib; side by side in one run, with the ratios; and the memory a
// million-record table takes open in the export window.
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/RecordSet.h"
#include "ledgerly/tablesaver/TableSaver.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>

#include <shapefil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// All tables and outputs live under this one folder in the system's temporary directory. The
// tables stay there between runs, so a later run can reuse them.
const QString kFolder = QDir::temp().filePath(QStringLiteral("ledgerly-bench"));

// The record count goes into the folder name and not the file name, because the exports look for a
// table called Ledgerly in a given folder. 10000 records give r10000/Ledgerly.dbf, so the sizes
// never overwrite one another.
QString tablePath(int records)
{
    return QDir(kFolder).filePath(QStringLiteral("r%1/Ledgerly.dbf").arg(records));
}

// A Ledgerly table of the given size, made once with shapelib and kept.
QString ensureTable(int records)
{
    const QString path = tablePath(records);
    // A missing file gives a null handle and falls through to the creation below; so does a table
    // whose record count differs from the one asked for. The handle is closed before the file may
    // be written anew.
    if (DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb")) {
        const int count = DBFGetRecordCount(h);
        DBFClose(h);
        if (count == records)
            return path;
    }
    // shapelib does not create folders, so the path has to exist first. This also creates kFolder,
    // which the outputs and the working directory of BM_WindowMemory rely on.
    QDir().mkpath(QFileInfo(path).path());
    // The LDID form of the code page is stored as a number in the table's header. The text below
    // goes in as raw single bytes, with no conversion by shapelib.
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/87");
    DBFAddField(h, "PRODUCTID", FTString, 10, 0);
    DBFAddField(h, "DESCRIPT", FTString, 40, 0);
    DBFAddField(h, "PRICE", FTDouble, 10, 2);
    DBFAddField(h, "SHIPPING", FTDouble, 8, 2);
    DBFAddField(h, "MISC1", FTString, 10, 0);
    DBFAddField(h, "MISC2", FTString, 10, 0);
    char text[64];
    for (int i = 0; i < records; ++i) {
        std::snprintf(text, sizeof text, "P%07d", i);
        DBFWriteStringAttribute(h, i, 0, text);
        // The description holds a comma, double quotes and a byte outside ASCII, so the exports
        // meet more than plain words. Record 98 reads Item 98, "model" 1 and then the word with
        // the accented last letter, as 98 % 97 is 1.
        std::snprintf(text, sizeof text, "Item %d, \"model\" %d caf\xE9", i, i % 97);
        DBFWriteStringAttribute(h, i, 1, text);
        DBFWriteDoubleAttribute(h, i, 2, (i % 100000) / 100.0);
        DBFWriteDoubleAttribute(h, i, 3, (i % 3000) / 100.0);
        // Every fifth record has an empty MISC1 and every third a null MISC2, starting with record
        // 0; record 15 has both.
        DBFWriteStringAttribute(h, i, 4, i % 5 ? "Misc" : "");
        if (i % 3)
            DBFWriteStringAttribute(h, i, 5, "Other");
        else
            DBFWriteNULLAttribute(h, i, 5);
    }
    DBFClose(h);
    return path;
}

// Outputs lie beside the table folders, under fixed names, so a later run replaces the file of an
// earlier one. The folder itself comes from ensureTable, which has to run before anything is
// written here.
QString outputPath(const char *name)
{
    return QDir(kFolder).filePath(QString::fromLatin1(name));
}

// Call this after the timing loop, when the iteration count is final. The library divides the
// total by the elapsed time: 3 iterations over 1000000 records in 6 seconds show as 500000
// records/s.
void setRate(benchmark::State &state, int records)
{
    state.counters["records/s"] = benchmark::Counter(double(records) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

// The table is opened once, ahead of the loop, so the time covers the export alone;
// BM_OpenAndSaveSideBySide is the one that includes opening.
void BM_TextExport(benchmark::State &state)
{
    const int records = int(state.range(0));
    ledgerly::DataControl data;
    data.DatabaseName = QFileInfo(ensureTable(records)).path();
    data.RecordSource = QStringLiteral("Ledgerly");
    if (!data.Refresh().error.isEmpty()) {
        state.SkipWithError("cannot open the table");
        return;
    }
    tablesaver::TableSaver saver;
    saver.setOutputFile(outputPath("ledgerly.txt"));
    saver.setOutputFormat(20);
    saver.setSourceRecords(data.Recordset());
    for (auto _ : state) {
        // A non-zero result from Export counts as failure. After SkipWithError the loop must be
        // left at once, hence the return.
        if (saver.Export()) {
            state.SkipWithError("export failed");
            return;
        }
    }
    setRate(state, records);
}

// What a direct C program over shapelib's attribute calls achieves.
void BM_PlainShapelibLoop(benchmark::State &state)
{
    const int records = int(state.range(0));
    const QByteArray path = QFile::encodeName(ensureTable(records));
    const QByteArray out = QFile::encodeName(outputPath("loop.csv"));
    for (auto _ : state) {
        // Opening and closing the table are part of the timed work here, unlike in BM_TextExport.
        DBFHandle h = DBFOpen(path.constData(), "rb");
        FILE *f = std::fopen(out.constData(), "wb");
        const int fields = DBFGetFieldCount(h);
        for (int r = 0; r < DBFGetRecordCount(h); ++r) {
            if (DBFIsRecordDeleted(h, r))
                continue;
            for (int c = 0; c < fields; ++c) {
                if (c)
                    std::fputc(',', f);
                // Numbers are read as strings too, so the digits stored in the table go out
                // without a trip through double. The returned pointer belongs to shapelib and
                // holds until the next read, so it is written out immediately.
                if (DBFGetFieldInfo(h, c, nullptr, nullptr, nullptr) == FTString)
                    std::fprintf(f, "\"%s\"", DBFReadStringAttribute(h, r, c));
                else
                    std::fputs(DBFReadStringAttribute(h, r, c), f);
            }
            std::fputs("\r\n", f);
        }
        std::fclose(f);
        DBFClose(h);
    }
    setRate(state, records);
}

// Times a whole process, start-up included. An argument of %TABLE% stands for the table's path,
// which is filled in after the check that the program is installed, so no table is built for a
// program that cannot run. An empty stdoutFile means the program writes its own output file.
void runProgram(benchmark::State &state, const QString &program, const QStringList &arguments,
                const QString &stdoutFile)
{
    const int records = int(state.range(0));
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError((program + " is not installed").toStdString().c_str());
        return;
    }
    QStringList args = arguments;
    args.replaceInStrings(QStringLiteral("%TABLE%"), ensureTable(records));
    for (auto _ : state) {
        // ogr2ogr will not create a CSV file over an existing one, so the last result has to go
        // first. For pgdbf this changes nothing it uses.
        QFile::remove(outputPath("ogr.csv"));
        QProcess process;
        if (!stdoutFile.isEmpty())
            process.setStandardOutputFile(stdoutFile);
        process.start(program, args);
        // -1 waits without a time limit, since the default of 30 seconds could cut off a large
        // table. The wait also returns false when the program could not be started.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError((program + " failed").toStdString().c_str());
            return;
        }
    }
    setRate(state, records);
}

// pgdbf prints its SQL to standard output, so that is sent to a file.
void BM_Pgdbf(benchmark::State &state)
{
    runProgram(state, QStringLiteral("pgdbf"), {QStringLiteral("%TABLE%")}, outputPath("pg.sql"));
}

// ogr2ogr takes the destination before the source and writes the file itself, so no output file is
// passed on.
void BM_Ogr2ogr(benchmark::State &state)
{
    runProgram(state, QStringLiteral("ogr2ogr"),
               {QStringLiteral("-f"), QStringLiteral("CSV"), outputPath("ogr.csv"),
                QStringLiteral("%TABLE%")},
               {});
}

// Returns -1 when the job fails, which no real duration can be; callers test for a value below
// zero. The steady clock keeps changes of the system time out of the result.
double secondsOf(const std::function<bool()> &job)
{
    const auto start = std::chrono::steady_clock::now();
    if (!job())
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count the upper of the
// two middle values is returned: 1, 2, 3, 4 gives 3. An empty list gives 0.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

// True only if the program started, ended without crashing and returned 0, so secondsOf turns any
// other end into -1.
bool runToEnd(const QString &program, const QStringList &arguments, const QString &stdoutFile)
{
    QProcess process;
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// What the user waits for on Save of a table just opened (open + export),
// interleaved with the C reference and pgdbf on the same table; medians of
// the rounds and the ratios product / reference.
void BM_OpenAndSaveSideBySide(benchmark::State &state)
{
    const int records = int(state.range(0));
    const QString table = ensureTable(records);
    const QString folder = QFileInfo(table).path();
    const bool hasPgdbf = !QStandardPaths::findExecutable(QStringLiteral("pgdbf")).isEmpty();
#ifdef DBF2CSV_REF
    // The path of the reference program comes from the build as a macro. Without it the string
    // stays empty, the reference runs are skipped and their counters are left out.
    const QString reference = QString::fromLocal8Bit(DBF2CSV_REF);
#else
    const QString reference;
#endif
    std::vector<double> product, ref, pg;
    for (auto _ : state) {
        // The control and the saver are local to the job, so destroying them is timed as well.
        product.push_back(secondsOf([&] {
            ledgerly::DataControl data;
            data.DatabaseName = folder;
            data.RecordSource = QStringLiteral("Ledgerly");
            if (!data.Refresh().error.isEmpty())
                return false;
            QFile::remove(outputPath("ledgerly.txt"));
            tablesaver::TableSaver saver;
            saver.setOutputFile(outputPath("ledgerly.txt"));
            saver.setOutputFormat(20);
            saver.setSourceRecords(data.Recordset());
            // Export returns 0 on success, whereas secondsOf expects true, hence the negation.
            return !saver.Export();
        }));
        // The peers run within the same iteration, so a slow spell of the machine tends to touch
        // all of them and the ratios stay comparable.
        if (!reference.isEmpty())
            ref.push_back(secondsOf([&] {
                return runToEnd(reference, {table, outputPath("ref.csv")}, {});
            }));
        if (hasPgdbf)
            pg.push_back(secondsOf(
                [&] { return runToEnd(QStringLiteral("pgdbf"), {table}, outputPath("pg.sql")); }));
        if (product.back() < 0 || (!ref.empty() && ref.back() < 0) ||
            (!pg.empty() && pg.back() < 0)) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    state.counters["product_ms"] = median(product) * 1000;
    if (!ref.empty()) {
        state.counters["ref_ms"] = median(ref) * 1000;
        // A ratio above 1 means the product is slower: medians of 900 ms and 600 ms give 1.5.
        state.counters["ratio_ref"] = median(product) / median(ref);
    }
    if (!pg.empty()) {
        state.counters["pgdbf_ms"] = median(pg) * 1000;
        state.counters["ratio_pgdbf"] = median(product) / median(pg);
    }
}

// Reads the resident size Linux reports for this process. The six characters of the label are cut
// off; stol then skips the blanks and stops before the unit. Where the file or the line is absent
// the result is 0, and the differences built on it are 0 too.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// The export window over the table: opening it, scrolling the grid from top
// to bottom and exporting, with the resident memory each step adds.
void BM_WindowMemory(benchmark::State &state)
{
    const int records = int(state.range(0));
    const QString folder = QFileInfo(ensureTable(records)).path();
    const QString oldCurrent = QDir::currentPath();
    // Relative file names resolve in the benchmark folder while the window is in use; the old
    // directory is restored after the loop.
    QDir::setCurrent(kFolder);
    for (auto _ : state) {
        const long before = residentKiB();
        const auto start = std::chrono::steady_clock::now();
        ledgerly::frmSimpleExport window(folder);
        window.show();
        // Handles the pending show and paint events now, so that they count towards opening and
        // not scrolling.
        QApplication::processEvents();
        const double openSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long opened = residentKiB();
        QScrollBar *bar = window.DBGrid1->verticalScrollBar();
        for (int step = 0; step <= 200; ++step) {
            // The product is formed in 64 bits, as 200 times a large maximum could exceed an int.
            // With a maximum of 5000, step 100 scrolls to 2500 and step 200 to the very end.
            bar->setValue(int(qint64(bar->maximum()) * step / 200));
            QApplication::processEvents();
        }
        const long scrolled = residentKiB();
        window.Save();
        const long exported = residentKiB();
        state.counters["open_s"] = openSeconds;
        // Each figure is the growth since the previous reading, so the three add up to the total;
        // one can be negative if memory was given back.
        state.counters["open_KiB"] = double(opened - before);
        state.counters["scroll_KiB"] = double(scrolled - opened);
        state.counters["export_KiB"] = double(exported - scrolled);
        state.counters["table_KiB"] = double(QFileInfo(tablePath(records)).size() / 1024);
        window.close();
    }
    QDir::setCurrent(oldCurrent);
}

} // namespace

// Eleven rounds, an odd number, give the median a true middle value, the sixth of the sorted
// times.
BENCHMARK(BM_OpenAndSaveSideBySide)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11)
    ->UseRealTime();
// Rates are per wall-clock second: the peers run as other processes.
BENCHMARK(BM_TextExport)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainShapelibLoop)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(BM_Pgdbf)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ogr2ogr)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// The first run also pays for the window's one-time set-up; compare the later two.
BENCHMARK(BM_WindowMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this must come first.
    // A platform already set is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // The window benchmark needs a living QApplication. It removes Qt's own options from argv
    // before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
