// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/DuplicateTagRun.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/Workbench.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "markbench/tools/progress/frmStatus.h"
#include "platform/core/FileAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <utility>

namespace markbench {

namespace {

// An input of any size; nullopt when it cannot be read or is no regular file.
std::optional<QByteArray> readToolInput(const QString &path)
{
    platform::FileRead read = platform::readRegularFile(path);
    if (read.error.failed())
        return std::nullopt;
    // Moved out of the local result, so a large file is not copied.
    return std::move(read.bytes);
}

// Drives the progress window and lets it repaint: at every new step, and
// otherwise once 50 ms have passed since the last time.
class StatusProgress : public DuplicateTagProgress
{
public:
    // Starts the clock that setValue() reads; elapsed() is undefined on a timer that was never
    // started.
    explicit StatusProgress(frmStatus &status) : status_(status) { sinceYield_.start(); }

    void setCaption(const QString &caption) override
    {
        status_.setCaption(caption);
        yield();
    }

    void setValue(int percent) override
    {
        // compareTags() reports after each primary tag it handles, so most calls repeat the last
        // percentage and end here.
        if (percent == lastValue_)
            return;
        lastValue_ = percent;
        status_.setValue(percent);
        if (sinceYield_.elapsed() >= 50)
            yield();
    }

    void yield()
    {
        // Runs pending events of the whole application, so the user may close a report window
        // during this call.
        QCoreApplication::processEvents();
        sinceYield_.restart();
    }

private:
    frmStatus &status_;
    QElapsedTimer sinceYield_;
    // No percentage yet; 0 differs from it and so is shown.
    int lastValue_ = -1;
};

QString headingText(const QString &heading)
{
    return heading + CrLf + CrLf;
}

// A report window, with its heading already in it while the comparison runs.
int newReportWindow(Workbench &workbench, const QString &heading)
{
    // The window is kept as a slot number and not as a pointer, so nothing here dangles if it is
    // closed during the comparison.
    const int slot = workbench.NewDocumentWindow();
    workbench.setDocumentText(slot, headingText(heading));
    return slot;
}

// The whole report at once, when it holds more than its heading; a window
// closed meanwhile stays closed.
void fillReport(Workbench &workbench, int slot, const QString &heading, const QString &report)
{
    // A negative slot means the report was not asked for. A report with no tags is just its
    // heading and two line ends, for DUPLICATES 10 + 2 + 2 = 14 characters, which the window holds
    // already; from 15 on there is a line to show.
    if (slot >= 0 && report.size() > headingText(heading).size())
        workbench.setDocumentText(slot, report);
}

} // namespace

// Returns the slot of a report window, or nullopt when no output was chosen or an input could not
// be read. Those checks come first, so a refused request leaves no progress or report window
// behind.
std::optional<int> runDuplicateTagFinder(Workbench &workbench, QWidget &dialog,
                                         const DuplicateTagRequest &request)
{
    const DuplicateTagOptions &options = request.options;
    if (!options.outputDuplicates && !options.outputNonDuplicates) {
        showMessage(&dialog, QStringLiteral("You must choose an output format."));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes1 = readToolInput(request.file1);
    if (!bytes1) {
        showCantOpen(&dialog, request.file1);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes2 = readToolInput(request.file2);
    if (!bytes2) {
        showCantOpen(&dialog, request.file2);
        return std::nullopt;
    }

    auto *status = new frmStatus(&dialog);
    status->showModeless();
    StatusProgress progress(*status);
    QString text1 = prepareTagText(*bytes1, QStringLiteral("Processing File 1..."), &progress);
    // Frees the first file's bytes before the second is prepared, so the two raw files and both
    // texts are not all held at once.
    bytes1.reset();
    QString text2 = prepareTagText(*bytes2, QStringLiteral("Processing File 2..."), &progress);
    bytes2.reset();

    // Stays -1 for a report not asked for, which fillReport() and the return value rely on.
    int duplicates = -1;
    int nonDuplicates = -1;
    if (options.outputDuplicates)
        duplicates = newReportWindow(workbench, kDuplicatesHeading);
    if (options.outputNonDuplicates)
        nonDuplicates = newReportWindow(workbench, kNonDuplicatesHeading);

    status->setCaption(QStringLiteral("Comparing Files..."));
    // The report windows have just been opened and may cover the progress window.
    status->bringToFront();
    // Lets the new caption and window order show before the comparison starts, as they were set
    // without going through the progress object.
    progress.yield();
    // Only the secondary text may be moved: compareTags() takes it by value and frees it once its
    // tags are collected, while the primary is a view that must stay valid to the end. Hence the
    // moved text changes with primaryIsFile2.
    const DuplicateTagReports reports =
        request.primaryIsFile2 ? compareTags(text2, std::move(text1), options, &progress)
                               : compareTags(text1, std::move(text2), options, &progress);
    fillReport(workbench, duplicates, kDuplicatesHeading, reports.duplicates);
    fillReport(workbench, nonDuplicates, kNonDuplicatesHeading, reports.nonDuplicates);
    status->unload();
    // With both reports made, the non-duplicates slot is the one returned.
    return nonDuplicates >= 0 ? nonDuplicates : duplicates;
}

} // namespace markbench
