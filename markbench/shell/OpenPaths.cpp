#include "markbench/shell/OpenPaths.h"

#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/Messages.h"

#include <QFileInfo>

namespace markbench {

void openDocumentPaths(DocumentHost &host, const QStringList &paths)
{
    for (const QString &path : paths) {
        // Paths from outside may name anything: a folder is no document, and
        // a FIFO or device would block the reader.
        if (!QFileInfo(path).isFile()) {
            showCantOpen(&host.dialogParent(), path);
            continue;
        }
        openCheckedFile(host, path);
    }
}

} // namespace markbench
