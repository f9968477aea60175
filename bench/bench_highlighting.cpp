// SPDX-License-Identifier: MIT
#include "markbench/shell/HtmlColouring.h"
#include "markbench/shell/HtmlTokens.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace markbench;

namespace {

// HTML lines with every coloured part, as a page or a tool's result holds them.
QString generateHtml(qsizetype size, bool oneLine)
{
    static const char16_t *const lines[] = {
        u"<P class=\"body\">Some running text &amp; more <B>bold</B> words here.</P>",
        u"<A HREF=\"page.html\" TARGET=_top>Link to the next page</A><BR>",
        u"    \t<!-- a comment that says nothing -->   ",
        u"<TD ALIGN=left VALIGN=top>Caf\u00e9 cr\u00e8me, 3 < 4 and 5 > 2</TD>",
        u"<IMG SRC=\"images/pic.gif\" WIDTH=32 HEIGHT=32 ALT='picture'>",
        u"Plain text line without any tag at all, just words and more words.",
    };
    QString text;
    text.reserve(size + 100);
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += QString::fromUtf16(lines[i % std::size(lines)]);
        text += oneLine ? u' ' : u'\n';
    }
    text.truncate(size);
    return text;
}

// A shown text box set up as a document window's.
std::unique_ptr<QPlainTextEdit> makeBox(bool coloured)
{
    auto box = std::make_unique<QPlainTextEdit>();
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->resize(900, 700);
    if (coloured)
        new HtmlColouring(*box);
    box->show();
    // Painting reaches only a window on screen.
    while (!box->windowHandle() || !box->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return box;
}

// Whether one of the lines on screen has colours: a run that painted nothing
// would measure nothing.
bool screenColoured(const QPlainTextEdit &box)
{
    QTextBlock block = box.cursorForPosition(QPoint(0, 0)).block();
    for (int i = 0; i < 10 && block.isValid(); ++i, block = block.next()) {
        if (!block.layout()->formats().isEmpty())
            return true;
    }
    return false;
}

// A tool's result put into a new document window, until it is on screen.
void BM_ResultAppears(benchmark::State &state)
{
    const bool coloured = state.range(1) != 0;
    const QString text = generateHtml(state.range(0), false);
    for (auto _ : state) {
        std::unique_ptr<QPlainTextEdit> box = makeBox(coloured);
        box->setPlainText(text);
        box->viewport()->repaint();
        state.PauseTiming();
        if (coloured && !screenColoured(*box))
            state.SkipWithError("the text was not coloured");
        box.reset();
        state.ResumeTiming();
    }
    state.SetLabel(coloured ? "coloured" : "plain");
}
BENCHMARK(BM_ResultAppears)
    ->ArgsProduct({{1'000'000, 25'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A jump from the top of a long result to its end, until the end is on screen:
// the colouring works out the state of every line before it once.
void BM_JumpToEnd(benchmark::State &state)
{
    const bool coloured = state.range(1) != 0;
    const QString text = generateHtml(state.range(0), false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QPlainTextEdit> box = makeBox(coloured);
        box->setPlainText(text);
        box->viewport()->repaint();
        state.ResumeTiming();
        box->moveCursor(QTextCursor::End);
        box->viewport()->repaint();
        state.PauseTiming();
        if (coloured && !screenColoured(*box))
            state.SkipWithError("the end was not coloured");
        box.reset();
        state.ResumeTiming();
    }
    state.SetLabel(coloured ? "coloured" : "plain");
}
BENCHMARK(BM_JumpToEnd)
    ->ArgsProduct({{25'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The first jump to the end in a plain and in a coloured box, alternately in
// one run: the ratio is what the colouring adds to the jump.
void BM_JumpToEndColouredVsPlain(benchmark::State &state)
{
    const QString text = generateHtml(state.range(0), false);
    std::vector<double> plain;
    std::vector<double> coloured;
    for (auto _ : state) {
        for (const bool colour : {false, true}) {
            state.PauseTiming();
            std::unique_ptr<QPlainTextEdit> box = makeBox(colour);
            box->setPlainText(text);
            box->viewport()->repaint();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            box->moveCursor(QTextCursor::End);
            box->viewport()->repaint();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            (colour ? coloured : plain).push_back(took.count());
            if (colour && !screenColoured(*box))
                state.SkipWithError("the end was not coloured");
            box.reset();
            state.ResumeTiming();
        }
    }
    std::sort(plain.begin(), plain.end());
    std::sort(coloured.begin(), coloured.end());
    const double plainMedian = plain[plain.size() / 2];
    const double colouredMedian = coloured[coloured.size() / 2];
    state.counters["plain_ms"] = plainMedian;
    state.counters["coloured_ms"] = colouredMedian;
    state.counters["ratio"] = colouredMedian / plainMedian;
}
BENCHMARK(BM_JumpToEndColouredVsPlain)
    ->Arg(25'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One key typed in the middle of a page, until the screen shows it; the
// median and the 90th percentile of the keys are counters.
void BM_Typing(benchmark::State &state)
{
    const bool oneLine = state.range(1) != 0;
    const bool coloured = state.range(2) != 0;
    std::unique_ptr<QPlainTextEdit> box = makeBox(coloured);
    box->setPlainText(generateHtml(state.range(0), oneLine));
    QTextCursor cursor(box->document());
    cursor.setPosition(int(state.range(0) / 2));
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->viewport()->repaint();
    std::vector<double> keys;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        box->textCursor().insertText(QStringLiteral("x"));
        box->viewport()->repaint();
        keys.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (coloured && !screenColoured(*box))
        state.SkipWithError("the text was not coloured");
    std::sort(keys.begin(), keys.end());
    state.counters["p50_us"] = keys[keys.size() / 2];
    state.counters["p90_us"] = keys[keys.size() * 9 / 10];
    state.SetLabel(std::string(oneLine ? "one line, " : "lines, ") +
                   (coloured ? "coloured" : "plain"));
}
BENCHMARK(BM_Typing)->ArgsProduct({{60'000}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
// A page of 1 MB in lines, plain and coloured.
BENCHMARK(BM_Typing)->ArgsProduct({{1'000'000}, {0}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The tokenizer alone over a whole text, with and without its spans.
void BM_ScanHtml(benchmark::State &state)
{
    const QString text = generateHtml(state.range(0), false);
    const bool withSpans = state.range(1) != 0;
    QList<HtmlSpan> spans;
    for (auto _ : state) {
        HtmlScanState scan = HtmlScanState::Text;
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype end = text.indexOf(u'\n', from);
            if (end < 0)
                end = text.size();
            spans.clear();
            scan = scanHtmlLine(QStringView(text).sliced(from, end - from), scan,
                                withSpans ? &spans : nullptr);
            from = end + 1;
        }
        benchmark::DoNotOptimize(scan);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * qint64(sizeof(QChar)));
    state.SetLabel(withSpans ? "spans" : "states only");
}
BENCHMARK(BM_ScanHtml)->ArgsProduct({{25'000'000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
