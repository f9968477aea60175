#include "markbench/shell/DocumentFiles.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/OpenableFile.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/FileSave.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"

int LoadDocumentFile(frmMain &main, const QString &path)
{
    const std::optional<QByteArray> bytes = readOpenable(&main, path);
    if (!bytes)
        return -1;
    platform::WaitCursor wait;
    const int slot = main.NewDocumentWindow();
    frmDoc &window = *main.documentWindow(slot);
    window.setWindowTitle(path.toUpper());
    const platform::DecodedText decoded = platform::decodeText(*bytes);
    window.textFormat = decoded.format;
    window.lineEnd = platform::detectLineEnd(decoded.text);
    window.setText(decoded.text);
    DocumentSlot &record = main.documentSlot(slot);
    record.changed = false;
    record.fileName = path.toUpper();
    record.path = path;
    return slot;
}

void OpenCheckedFile(frmMain &main, const QString &path)
{
    if (!checkOpenable(&main, path))
        return;
    LoadDocumentFile(main, path);
    RememberRecentFile(main, path);
}

void ChooseAndOpenFile(frmMain &main)
{
    platform::CommonDialog &cdlg = main.cdlg();
    cdlg.setFileName(QString());
    cdlg.setFilter(
        QStringLiteral("HTML Files|*.html|HTM Files|*.htm|Text Files|*.txt|All Files|*.*"));
    if (!cdlg.showOpen(&main))
        return;
    OpenCheckedFile(main, cdlg.fileName());
}

QString ChooseSaveName(frmMain &main)
{
    platform::CommonDialog &cdlg = main.cdlg();
    cdlg.setFileName(QString());
    return cdlg.showSave(&main) ? cdlg.fileName() : QString();
}

bool SaveDocumentFile(frmDoc &window, const QString &path)
{
    platform::FileError error;
    {
        platform::WaitCursor wait;
        const QByteArray bytes = platform::encodeText(window.text() + CrLf, window.textFormat);
        error = platform::saveFile(path, bytes);
    }
    if (error.failed()) {
        showMessage(&window.mainWindow(), error.text, platform::MsgIcon::Exclamation);
        return false;
    }
    window.setWindowTitle(path.toUpper());
    DocumentSlot &record = window.documentSlot();
    record.changed = false;
    record.fileName = path.toUpper();
    record.path = path;
    return true;
}
