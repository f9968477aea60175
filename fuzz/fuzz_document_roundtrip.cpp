// SPDX-License-Identifier: MIT
#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/core/SettingsStore.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace markbench;

namespace {

// One workbench for the whole run, over settings of its own; any box it
// would show is recorded instead of waiting for a user.
struct FuzzWorkbench
{
    FuzzWorkbench()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_document_roundtrip";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        settings = platform::SettingsStore::atFile(dir.filePath("Inkhold.conf"));
        main = std::make_unique<frmMain>(*settings);
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<frmMain> main;
};

FuzzWorkbench *bench = nullptr;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Fontconfig keeps caches it never frees; they are not this program's leaks.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

// Qt starts before the first input, so what it keeps for good is not taken
// for a leak of one.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    bench = new FuzzWorkbench;
    return 0;
}

// A file the workbench opens, loaded into a real document window and saved
// unedited, comes back as its exact bytes plus the one CR LF that every save
// appends, whatever line ends it mixes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65000)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString loadedPath = bench->dir.filePath("page.htm");
    const QString savedPath = bench->dir.filePath("saved.htm");
    {
        QFile file(loadedPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != qint64(size))
            std::abort();
    }
    const int slot = LoadDocumentFile(*bench->main, loadedPath);
    frmDoc *doc = slot < 0 ? nullptr : bench->main->documentWindow(slot);
    if (!doc || !SaveDocumentFile(*doc, savedPath) || !bench->dialogs.boxes.isEmpty())
        std::abort();
    if (readAll(savedPath) != bytes + "\r\n")
        std::abort();

    doc->document().markChanged(false);
    doc->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
