#include "markbench/shell/OpenPaths.h"

#include "markbench/shell/DocumentFiles.h"

namespace markbench {

void openDocumentPaths(DocumentHost &host, const QStringList &paths)
{
    // Open's own checks refuse a folder, FIFO or device with its message.
    for (const QString &path : paths)
        openCheckedFile(host, path);
}

} // namespace markbench
