// SPDX-License-Identifier: MIT
#include "platform/desktop/ProgramIcon.h"

#include <QDir>

namespace platform {

QIcon iconFromResourceFolder(const QString &folder)
{
    // All files go into one icon, so QIcon can choose among their sizes; an empty folder leaves it
    // null.
    QIcon icon;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        icon.addFile(dir.filePath(name));
    return icon;
}

} // namespace platform
