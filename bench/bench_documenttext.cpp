// SPDX-License-Identifier: MIT
#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/core/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace markbench;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What a page tool gives back: lines of text of usual width, CR LF each.
QString toolResult(qsizetype length)
{
    const QString line =
        QStringLiteral("Some running text & more bold words, and a link or two.\r\n");
    QString text;
    text.reserve(length + line.size());
    while (text.size() < length)
        text += line;
    text.truncate(length);
    return text;
}

// A page of markup of the given size; mixed, every third line ends in LF alone.
QByteArray page(qsizetype size, bool mixed)
{
    QByteArray bytes;
    for (int line = 0; bytes.size() < size; ++line) {
        bytes += "<P class=\"body\">Some running text &amp; more <B>bold</B> words.</P>";
        bytes += mixed && line % 3 == 2 ? "\n" : "\r\n";
    }
    bytes.truncate(size);
    return bytes;
}

// The workbench as a user has it, and beside it a bare Qt text box of the
// same size: the reference.
struct Workbench
{
    Workbench() : settings(platform::SettingsStore::atFile(dir.filePath("Inkhold.conf")))
    {
        main = std::make_unique<frmMain>(*settings);
        main->resize(800, 600);
        main->show();
        bare.resize(600, 400);
        bare.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        bare.show();
    }

    frmDoc *newWindow()
    {
        frmDoc *doc = main->documentWindow(main->NewDocumentWindow());
        doc->resize(600, 400);
        return doc;
    }

    static void close(frmDoc *doc)
    {
        doc->document().markChanged(false);
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
    QPlainTextEdit bare;
};

void report(benchmark::State &state, double productMs, double bareMs)
{
    const double n = double(state.iterations());
    state.counters["product_ms"] = productMs / n;
    state.counters["qt_box_ms"] = bareMs / n;
    state.counters["ratio"] = productMs / bareMs;
}

// A tool's result put into a new window and painted, against the same text
// set into a bare Qt text box and painted; interleaved, so both see the same
// load on the machine.
void BM_ToolResultIntoWindow(benchmark::State &state)
{
    Workbench bench;
    const QString text = toolResult(state.range(0));
    double productMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        frmDoc *doc = bench.newWindow();
        bench.main->setDocumentText(doc->slot(), text);
        doc->Text1->viewport()->repaint();
        const double product = msSince(start);
        productMs += product;
        Workbench::close(doc);

        start = Clock::now();
        bench.bare.setPlainText(text);
        bench.bare.viewport()->repaint();
        bareMs += msSince(start);
        bench.bare.clear();
        state.SetIterationTime(product / 1000);
    }
    report(state, productMs, bareMs);
}

// Open a page and save it unedited, against the same bytes through a bare Qt
// text box (decode, set, read back, encode, write).
void BM_LoadAndSavePage(benchmark::State &state)
{
    Workbench bench;
    const QByteArray bytes = page(state.range(0), state.range(1) != 0);
    const QString path = bench.dir.filePath("page.htm");
    const QString saved = bench.dir.filePath("saved.htm");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("cannot write the page");
    }
    double productMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        frmDoc *doc = bench.main->documentWindow(LoadDocumentFile(*bench.main, path));
        doc->Text1->viewport()->repaint();
        SaveDocumentFile(*doc, saved);
        const double product = msSince(start);
        productMs += product;
        Workbench::close(doc);

        start = Clock::now();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        bench.bare.setPlainText(QString::fromUtf8(in.readAll()));
        bench.bare.viewport()->repaint();
        QString text = bench.bare.toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        QSaveFile out(saved);
        out.open(QIODevice::WriteOnly);
        out.write((text + QStringLiteral("\r\n")).toUtf8());
        out.commit();
        bareMs += msSince(start);
        bench.bare.clear();
        state.SetIterationTime(product / 1000);
    }
    report(state, productMs, bareMs);
}

} // namespace

BENCHMARK(BM_ToolResultIntoWindow)
    ->Arg(1000000)
    ->Arg(25000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_LoadAndSavePage)
    ->Args({65000, 0})
    ->Args({65000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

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
