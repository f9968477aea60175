#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/SettingsStore.h"
#include "tests/support/TextSamples.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <memory>

using namespace markbench;
using inkhold::test::unbrokenRun;

namespace {

// Ordinary markup of the same length: words and lines of usual width.
QString normalPage(qsizetype length)
{
    const QString line =
        QStringLiteral("<P class=\"body\">Some running text &amp; more <B>bold</B> words.</P>\n");
    QString text;
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

// A workbench with one document window of ordinary size, as a user has it.
struct Workbench
{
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
        doc->Text1->viewport()->repaint();
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
    frmDoc *doc = nullptr;
};

void showText(benchmark::State &state, const QString &text)
{
    Workbench bench;
    for (auto _ : state) {
        bench.show(text);
        bench.show(QString());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    bench.doc->documentSlot().changed = false;
}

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
        bench.doc->Text1->insertPlainText(QStringLiteral("x"));
        bench.doc->Text1->viewport()->repaint();
    }
    bench.doc->documentSlot().changed = false;
}

void BM_TypeInUnbrokenRun(benchmark::State &state)
{
    typeInto(state, unbrokenRun(state.range(0)));
}

void BM_TypeInNormalPage(benchmark::State &state)
{
    typeInto(state, normalPage(state.range(0)));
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
