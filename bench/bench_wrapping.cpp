// SPDX-License-Identifier: MIT
#include "markbench/shell/Document.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/TextSamples.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace markbench;
using inkhold::test::unbrokenRun;

namespace {

// Ordinary markup of the same length: words and lines of usual width.
QString normalPage(qsizetype length)
{
    // Ends in a line break, so the box gets many short paragraphs, in contrast to minifiedLine and
    // its single one.
    const QString line =
        QStringLiteral("<P class=\"body\">Some running text &amp; more <B>bold</B> words.</P>\n");
    QString text;
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    // The loop overshoots by less than one line, which the reserve allows for. The line has 68
    // characters, so a length of 100000 takes 1471 of them, 100028 characters, and the last 28 are
    // cut.
    text.truncate(length);
    return text;
}

// A workbench with one document window of ordinary size, as a user has it.
struct Workbench
{
    // NewDocumentWindow gives back what documentWindow needs to find the new window. Fixed sizes
    // keep the wrapping width the same from run to run.
    Workbench() : settings(platform::SettingsStore::atFile(dir.filePath("Inkhold.conf")))
    {
        main = std::make_unique<frmMain>(*settings);
        main->resize(800, 600);
        main->show();
        doc = main->documentWindow(main->NewDocumentWindow());
        doc->resize(600, 400);
    }

    // What the user sees: the text set and the box painted.
    void show(const QString &text)
    {
        doc->setText(text);
        // repaint paints before it returns, whereas update would leave the painting to a later
        // event, outside the measured time.
        doc->Text1->viewport()->repaint();
    }

    // The order of these members matters: the settings file lies in dir and main refers to
    // settings. Members are destroyed in reverse, so the window goes first and the folder last.
    // doc is a plain pointer that this struct does not delete.
    QTemporaryDir dir;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
    frmDoc *doc = nullptr;
};

// Building the workbench is not timed. Clearing the box is, because each iteration has to start
// from an empty one.
void showText(benchmark::State &state, const QString &text)
{
    Workbench bench;
    for (auto _ : state) {
        bench.show(text);
        bench.show(QString());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    // Clears the changed mark, so that the workbench is torn down with no edits marked as pending.
    bench.doc->document().markChanged(false);
}

// Takes the same lengths as BM_ShowNormalPage, so the two can be compared size by size.
void BM_ShowUnbrokenRun(benchmark::State &state)
{
    showText(state, unbrokenRun(state.range(0)));
}

void BM_ShowNormalPage(benchmark::State &state)
{
    showText(state, normalPage(state.range(0)));
}

// One letter typed in the middle of the run, and the box painted again.
void typeInto(benchmark::State &state, const QString &text)
{
    Workbench bench;
    bench.show(text);
    QTextCursor cursor(bench.doc->Text1->document());
    cursor.setPosition(int(text.size() / 2));
    bench.doc->Text1->setTextCursor(cursor);
    for (auto _ : state) {
        // Goes in at the cursor without passing through key handling, which typeKey covers. The
        // text is not reset, so it grows by one letter per iteration.
        bench.doc->Text1->insertPlainText(QStringLiteral("x"));
        bench.doc->Text1->viewport()->repaint();
    }
    bench.doc->document().markChanged(false);
}

void BM_TypeInUnbrokenRun(benchmark::State &state)
{
    typeInto(state, unbrokenRun(state.range(0)));
}

void BM_TypeInNormalPage(benchmark::State &state)
{
    typeInto(state, normalPage(state.range(0)));
}

// A minified page: all its markup on one line.
QString minifiedLine(qsizetype length)
{
    // There is no line break in the tag, so the whole text is one paragraph to lay out. The tag
    // has 42 characters: 1429 copies make 60018, cut to 60000.
    const QString tag = QStringLiteral("<a href=\"#top\" class=\"nav\">Some words</a> ");
    QString text;
    text.reserve(length + tag.size());
    while (text.size() < length)
        text += tag;
    text.truncate(length);
    return text;
}

// One key typed as the user types it, and the box painted.
double typeKey(QPlainTextEdit &box)
{
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // sendEvent returns after the event has been handled, so the work falls inside the measured
    // time and the events can live on the stack.
    QApplication::sendEvent(&box, &press);
    QApplication::sendEvent(&box, &release);
    box.viewport()->repaint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Needs at least one value. The index is p times the count, capped at the last one: with 30 times,
// 0.5 picks index 15 and 0.9 index 27 of the sorted list.
double percentile(std::vector<double> times, double p)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(p * double(times.size())))];
}

// Keys typed in the middle of one long line, in a document window and in a
// bare Qt text box of the same size, one after the other.
void keysInLine(benchmark::State &state, const QString &text)
{
    Workbench bench;
    bench.show(text);
    QPlainTextEdit bare;
    bare.resize(600, 400);
    // Both boxes must wrap alike, or the comparison would measure different layouts.
    bare.setWordWrapMode(bench.doc->Text1->wordWrapMode());
    bare.show();
    bare.setPlainText(text);
    for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(bench.doc->Text1), &bare}) {
        QTextCursor cursor(box->document());
        cursor.setPosition(int(text.size() / 2));
        box->setTextCursor(cursor);
    }
    std::vector<double> product;
    std::vector<double> reference;
    for (auto _ : state) {
        product.push_back(typeKey(*bench.doc->Text1));
        reference.push_back(typeKey(bare));
        // Only the product's key counts as the iteration's time, converted from milliseconds to
        // the seconds the library expects; the bare box shows up in the counters alone. This needs
        // UseManualTime at registration.
        state.SetIterationTime(product.back() / 1000);
    }
    state.counters["p50_ms"] = percentile(product, 0.5);
    state.counters["p90_ms"] = percentile(product, 0.9);
    state.counters["qt_box_p90_ms"] = percentile(reference, 0.9);
    // Above 1 means the document window is slower than the bare box: 12 ms against 8 ms gives 1.5.
    state.counters["ratio_p90"] = percentile(product, 0.9) / percentile(reference, 0.9);
    bench.doc->document().markChanged(false);
}

void BM_KeyInLongLine(benchmark::State &state)
{
    keysInLine(state, minifiedLine(state.range(0)));
}

void BM_KeyInUnbrokenRun(benchmark::State &state)
{
    keysInLine(state, unbrokenRun(state.range(0)));
}

} // namespace

BENCHMARK(BM_ShowUnbrokenRun)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ShowNormalPage)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TypeInUnbrokenRun)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TypeInNormalPage)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The fixed 30 iterations set the number of samples behind the percentiles.
BENCHMARK(BM_KeyInLongLine)
    ->Arg(60000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);
BENCHMARK(BM_KeyInUnbrokenRun)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

int main(int argc, char **argv)
{
    // Must precede the QApplication, which chooses the platform when constructed. A value set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
