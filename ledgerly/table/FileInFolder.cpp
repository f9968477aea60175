// SPDX-License-Identifier: MIT
#include "ledgerly/table/FileInFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ledgerly {

// Finds a file by its exact name, then by comparing names without case.
QString fileInFolder(const QDir &folder, const QString &name)
{
    if (QFileInfo(folder.filePath(name)).isFile())
        return folder.filePath(name);
    // Sorting makes the choice repeatable when several names differ only in case.
    for (const QString &found : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (found.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(found);
    }
    return {};
}

} // namespace ledgerly
