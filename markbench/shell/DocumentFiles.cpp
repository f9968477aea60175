#include "markbench/shell/DocumentFiles.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/TextFile.h"
#include "platform/WaitCursor.h"

int LoadDocumentFile(frmMain &main, const QString &path)
{
    const std::optional<QByteArray> bytes = platform::readFileBytes(path);
    if (!bytes) {
        showCantOpen(&main, path);
        return -1;
    }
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
    const std::optional<qint64> size = platform::fileSize(path);
    if (!size) {
        showCantOpen(&main, path);
        return;
    }
    if (*size > MaxOpenFileSize) {
        showMessage(&main, QStringLiteral("The file is too large to open."));
        return;
    }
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
    QString error;
    bool written = false;
    {
        platform::WaitCursor wait;
        const QByteArray bytes = platform::encodeText(window.text() + CrLf, window.textFormat);
        written = platform::writeFileAtomically(path, bytes, &error);
    }
    if (!written) {
        showMessage(&window.mainWindow(), error, platform::MsgIcon::Exclamation);
        return false;
    }
    window.setWindowTitle(path.toUpper());
    DocumentSlot &record = window.documentSlot();
    record.changed = false;
    record.fileName = path.toUpper();
    record.path = path;
    return true;
}
