// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentFiles.h"

#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/OpenableFile.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/UnfinishedSaves.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "platform/core/FileStamp.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/WaitCursor.h"

namespace markbench {

std::optional<DocumentFile> readDocumentFile(QWidget *parent, const QString &path)
{
    // The offer comes first: whatever it changes at this path is then already part of both the
    // stamp and the bytes read below.
    offerUnfinishedSaves(parent, platform::unfinishedSavesOf(path));
    // Taken before the read, so a change made meanwhile is seen at the next Save.
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
    const std::optional<QByteArray> bytes = readOpenable(parent, path);
    if (!bytes)
        return std::nullopt;
    return decodeDocumentFile(*bytes, stamp);
}

int LoadDocumentFile(DocumentHost &host, const QString &path)
{
    const std::optional<DocumentFile> file = readDocumentFile(&host.dialogParent(), path);
    // A new slot is at least 0, so -1 cannot be mistaken for one.
    return file ? showDocumentFile(host, path, *file) : -1;
}

int showDocumentFile(DocumentHost &host, const QString &path, const QByteArray &bytes,
                     const std::optional<platform::FileStamp> &stamp)
{
    return showDocumentFile(host, path, decodeDocumentFile(bytes, stamp));
}

int showDocumentFile(DocumentHost &host, const QString &path, const DocumentFile &file)
{
    // Set only after the reading and its messages are done, and held until loadFile has returned.
    platform::WaitCursor wait;
    // The window is looked up by its slot because NewDocumentWindow returns the number, not the
    // window.
    const int slot = host.NewDocumentWindow();
    host.documentWindow(slot)->loadFile(path, file);
    return slot;
}

void openCheckedFile(DocumentHost &host, const QString &path)
{
    // A refused path ends here, with no window made and nothing added to the recent files.
    if (!checkOpenable(&host.dialogParent(), path))
        return;
    LoadDocumentFile(host, path);
    host.recentFiles().RememberRecentFile(path);
}

void ChooseAndOpenFile(DocumentHost &host)
{
    platform::CommonDialog &cdlg = host.cdlg();
    // The dialog is shared, so a name left from its last use is cleared. The filter set next stays
    // on it, and ChooseSaveName shows it again when nothing else has replaced it.
    cdlg.setFileName(QString());
    cdlg.setFilter(
        QStringLiteral("HTML Files|*.html|HTM Files|*.htm|Text Files|*.txt|All Files|*.*"));
    if (!cdlg.showOpen(&host.dialogParent()))
        return;
    openCheckedFile(host, cdlg.fileName());
}

QString ChooseSaveName(platform::CommonDialog &cdlg, QWidget *parent)
{
    // Cancel and an empty name look the same to the caller: both come back as an empty string.
    cdlg.setFileName(QString());
    return cdlg.showSave(parent) ? cdlg.fileName() : QString();
}

} // namespace markbench
