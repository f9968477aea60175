// SPDX-License-Identifier: MIT
#include "platform/desktop/FormFontFallback.h"

#include "platform/desktop/FormControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace platform {

QString formFontFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QStringList loadFormFontFallback(const QString &folder)
{
    const QStringList installed = QFontDatabase::families();
    // One installed family out of formFont()'s list is enough; the folder is then not even read.
    for (const QString &family : formFont().families()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return {};
    }
    QStringList added;
    const QFileInfoList fonts =
        QDir(folder).entryInfoList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QFileInfo &font : fonts) {
        // A file that cannot be loaded gives id -1, for which Qt lists no families, so it is
        // passed over.
        const int id = QFontDatabase::addApplicationFont(font.filePath());
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            // Several files, such as regular and bold, may carry the same family; it is listed
            // once.
            if (!added.contains(family))
                added << family;
        }
    }
    return added;
}

} // namespace platform
