/*
 * Runs one comparison of two files from request to finished report windows. Both files are read
 * before a window opens, then decoded and cleared of control characters, compared, and written
 * into the report windows in one go. The progress object is handed to the long steps and runs the
 * event loop from inside them, so windows can be closed while the work goes on; the reports are
 * therefore held through guarded pointers.
 */
#include "markbench/tools/DuplicateTagRun.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "markbench/tools/DuplicateTagComparison.h"
#include "markbench/tools/DuplicateTagProgress.h"
#include "markbench/tools/TagParsing.h"
#include "markbench/tools/frmStatus.h"
#include "platform/FileAccess.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// An input of any size; nullopt when it cannot be read or is no regular file.
std::optional<QByteArray> readToolInput(const QString &path)
{
    platform::FileRead read = platform::readRegularFile(path);
    if (read.error.failed())
        return std::nullopt;
    return std::move(read.bytes);
}

// Drives the progress window and lets it repaint: at every new step, and
// otherwise once 50 ms have passed since the last time.
class StatusProgress : public DuplicateTagProgress
{
public:
    // The clock has to run before the first setValue(), as elapsed() has no defined result on a
    // timer not started.
    explicit StatusProgress(frmStatus &status) : status_(status) { sinceYield_.start(); }

    void setCaption(const QString &caption) override
    {
        status_.setCaption(caption);
        yield();
    }

    void setValue(int percent) override
    {
        // Repeated percentages stop here, so a caller may report after every tag at little cost.
        if (percent == lastValue_)
            return;
        lastValue_ = percent;
        status_.setValue(percent);
        if (sinceYield_.elapsed() >= 50)
            yield();
    }

    void yield()
    {
        // Handlers of other windows run inside this call, so a report window may be gone when it
        // returns.
        QCoreApplication::processEvents();
        // Restarted after the events, so the time they took does not count towards the next 50 ms.
        sinceYield_.restart();
    }

private:
    frmStatus &status_;
    QElapsedTimer sinceYield_;
    // Below every real percentage, so a first value of 0 still reaches the window.
    int lastValue_ = -1;
};

QString headingText(const QString &heading)
{
    return heading + CrLf + CrLf;
}

// A report window, with its heading already in it while the comparison runs.
QPointer<frmDoc> newReportWindow(frmMain &main, const QString &heading)
{
    frmDoc *doc = main.documentWindow(main.NewDocumentWindow());
    doc->setText(headingText(heading));
    return doc;
}

// The whole report at once, when it holds more than its heading.
void fillReport(const QPointer<frmDoc> &doc, const QString &heading, const QString &report)
{
    // The pointer is null when the report was not asked for or its window has been destroyed. A
    // report no longer than its heading lists no tags, and the window shows that heading already.
    if (doc && report.size() > headingText(heading).size())
        doc->setText(report);
}

} // namespace

bool RunDuplicateTagFinder(frmMain &main, QWidget &dialog, const DuplicateTagRequest &request)
{
    // Each failed check returns false before the progress and report windows are made, so nothing
    // has to be undone.
    const DuplicateTagOptions &options = request.options;
    if (!options.outputDuplicates && !options.outputNonDuplicates) {
        showMessage(&dialog, QStringLiteral("You must choose an output format."));
        return false;
    }
    std::optional<QByteArray> bytes1 = readToolInput(request.file1);
    if (!bytes1) {
        showCantOpen(&dialog, request.file1);
        return false;
    }
    std::optional<QByteArray> bytes2 = readToolInput(request.file2);
    if (!bytes2) {
        showCantOpen(&dialog, request.file2);
        return false;
    }

    auto *status = new frmStatus(&dialog);
    status->showModeless();
    StatusProgress progress(*status);
    const QString text1 = RemoveControlChars(platform::decodeText(*bytes1).text,
                                             QStringLiteral("Processing File 1..."), &progress);
    // The raw bytes are not needed once decoded; they are dropped before the second file is
    // decoded to keep peak memory down.
    bytes1.reset();
    const QString text2 = RemoveControlChars(platform::decodeText(*bytes2).text,
                                             QStringLiteral("Processing File 2..."), &progress);
    bytes2.reset();

    QPointer<frmDoc> duplicates;
    QPointer<frmDoc> nonDuplicates;
    if (options.outputDuplicates)
        duplicates = newReportWindow(main, DuplicatesHeading);
    if (options.outputNonDuplicates)
        nonDuplicates = newReportWindow(main, NonDuplicatesHeading);

    status->setCaption(QStringLiteral("Comparing Files..."));
    status->bringToFront();
    // The caption was set on the window itself and not through the progress object, so the repaint
    // has to be asked for here.
    progress.yield();
    // The first text is the primary one: with primaryIsFile2 set, file 2 takes that place and file
    // 1 is what it is compared with.
    const DuplicateTagReports reports = request.primaryIsFile2
                                            ? CompareTags(text2, text1, options, &progress)
                                            : CompareTags(text1, text2, options, &progress);
    fillReport(duplicates, DuplicatesHeading, reports.duplicates);
    fillReport(nonDuplicates, NonDuplicatesHeading, reports.nonDuplicates);
    status->unload();
    return true;
}
