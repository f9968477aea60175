#include "markbench/shell/OpenPaths.h"

#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/frmMain.h"

#include <QFileInfo>

namespace markbench {

void openDocumentPaths(frmMain &main, const QStringList &paths)
{
    for (const QString &path : paths) {
        // Paths from outside may name anything: a folder is no document, and
        // a FIFO or device would block the reader.
        if (!QFileInfo(path).isFile()) {
            showCantOpen(&main, path);
            continue;
        }
        openCheckedFile(main, path);
    }
}

} // namespace markbench
