// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/FindNext.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QTextCursor>

using namespace markbench;

namespace {

// A page of ordinary markup with the one occurrence of the search text placed
// at the given fraction of the length.
QString page(qsizetype length, double hitAt)
{
    const QString line = QStringLiteral("<p class=\"body\">Some <b>ordinary</b> text.</p>\n");
    QString text;
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    text.truncate(length);
    text.replace(qsizetype(length * hitAt), 6, QStringLiteral("Needle"));
    return text;
}

// The first search from the dialog (fresh, from the start) to a hit near the
// end, then Find Next after it, which runs to the end and finds nothing more.
void searchThenFindNext(benchmark::State &state, int matchCase, int direction)
{
    const QString text = page(state.range(0), direction == 1 ? 0.95 : 0.05);
    for (auto _ : state) {
        FindState find;
        find.findText = QStringLiteral("needle");
        find.matchCase = matchCase;
        find.findDirection = direction;
        find.freshSearch = true;
        const TextSelection from{direction == 1 ? 0 : text.size(), 0};
        const FindResult hit = FindNext(text, from, find);
        const FindResult next = FindNext(text, hit.selection, find);
        benchmark::DoNotOptimize(next.found);
    }
}

void BM_DownIgnoringCase(benchmark::State &state)
{
    searchThenFindNext(state, 0, 1);
}
void BM_DownMatchingCase(benchmark::State &state)
{
    searchThenFindNext(state, 1, 1);
}
void BM_UpIgnoringCase(benchmark::State &state)
{
    searchThenFindNext(state, 0, 0);
}

// What a Find click costs in a document window: read the box's text, search,
// select the hit.
void BM_InTextBox(benchmark::State &state)
{
    DocumentTextBox box;
    box.showText(prepareShownText(page(state.range(0), 0.95), platform::LineEnd::CrLf, false));
    for (auto _ : state) {
        FindState find;
        find.findText = QStringLiteral("needle");
        find.freshSearch = true;
        box.moveCursor(QTextCursor::Start);
        for (int search = 0; search < 2; ++search) {
            QTextCursor cursor = box.textCursor();
            const FindResult result = FindNext(
                box.realText().text,
                {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()}, find);
            cursor.setPosition(int(result.selection.start));
            cursor.setPosition(int(result.selection.start + result.selection.length),
                               QTextCursor::KeepAnchor);
            box.setTextCursor(cursor);
        }
    }
}

} // namespace

BENCHMARK(BM_DownIgnoringCase)->Arg(6000)->Arg(60000)->Arg(600000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DownMatchingCase)->Arg(6000)->Arg(60000)->Arg(600000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpIgnoringCase)->Arg(6000)->Arg(60000)->Arg(600000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InTextBox)->Arg(6000)->Arg(60000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
