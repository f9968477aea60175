// SPDX-License-Identifier: MIT
#include "markbench/shell/OpenPaths.h"

#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/UnfinishedSaves.h"
#include "markbench/shell/WorkbenchText.h"
#include "platform/core/FileStamp.h"
#include "platform/core/UnfinishedSave.h"
#include "platform/desktop/WaitCursor.h"

namespace markbench {

// Opens several files in one go and gathers the reasons for those that fail. openPathsQuietly does
// the work for both callers, which differ in how they report: openDocumentPaths shows a box per
// refusal, openCommandLineFiles a single box that begins with the refusals it was handed. Each
// PathRefusal therefore carries two texts, one to stand alone and one for a list.
PathRefusal pathRefusal(OpenRefusal refusal, const QString &path)
{
    const QString message = refusalMessage(refusal, path);
    // File > Open's "too large" message does not name the file; a list must.
    return {message, refusal == OpenRefusal::TooLarge
                         ? QStringLiteral("The file is too large to open: ") + path
                         : message};
}

QString refusalListText(const QList<PathRefusal> &refusals)
{
    QString text = QStringLiteral("These files were not opened:");
    // With 25 refusals and a limit of 20, 20 lines are listed and "... and 5 more." follows.
    const qsizetype listed = std::min<qsizetype>(refusals.size(), kMaxListedRefusals);
    for (qsizetype i = 0; i < listed; ++i)
        text += CrLf + refusals[i].line;
    if (refusals.size() > listed)
        text += CrLf + QStringLiteral("... and %1 more.").arg(refusals.size() - listed);
    return text;
}

void showRefusals(QWidget *parent, const QList<PathRefusal> &refusals)
{
    if (refusals.size() == 1)
        showMessage(parent, refusals.constFirst().message);
    else if (!refusals.isEmpty())
        showMessage(parent, refusalListText(refusals));
}

QList<PathRefusal> openPathsQuietly(DocumentHost &host, const QStringList &paths)
{
    platform::WaitCursor wait;
    QList<PathRefusal> refusals;
    QStringList opened;
    // New windows are held from here until showHeldWindows after the loop, so nothing in between
    // may return early.
    host.holdNewWindows();
    // Open's own checks refuse a folder, FIFO or device.
    for (const QString &path : paths) {
        OpenRefusal refusal = openableRefusal(path);
        if (refusal == OpenRefusal::Openable) {
            // The offer comes before the stamp and the read, so that an old text put back here is
            // the one opened.
            offerUnfinishedSaves(&host.dialogParent(), platform::unfinishedSavesOf(path));
            // Taken before the read: if the file changes between the two, the document gets a
            // stamp older than its bytes, not a newer one that would hide the change.
            const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
            const OpenableRead read = readOpenableQuietly(path);
            // The file may have changed since openableRefusal looked at it, so the read's own
            // verdict replaces the earlier one.
            refusal = read.refusal;
            if (refusal == OpenRefusal::Openable) {
                showDocumentFile(host, path, read.bytes, stamp);
                opened << path;
            }
        }
        if (refusal != OpenRefusal::Openable)
            refusals << pathRefusal(refusal, path);
    }
    host.showHeldWindows();
    // Only paths that opened are remembered, in one call; an empty list leaves the recent files
    // alone.
    host.recentFiles().RememberRecentFiles(opened);
    return refusals;
}

void openDocumentPaths(DocumentHost &host, const QStringList &paths)
{
    const QList<PathRefusal> refusals = openPathsQuietly(host, paths);
    for (const PathRefusal &refusal : refusals)
        showMessage(&host.dialogParent(), refusal.message);
}

void openCommandLineFiles(DocumentHost &host, const QStringList &paths, QList<PathRefusal> refusals)
{
    refusals += openPathsQuietly(host, paths);
    showRefusals(&host.dialogParent(), refusals);
}

} // namespace markbench
