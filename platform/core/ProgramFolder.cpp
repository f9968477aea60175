// SPDX-License-Identifier: MIT
#include "platform/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <unistd.h>

namespace platform {

bool isWritableFolder(const QString &path)
{
#ifdef Q_OS_WIN
    // access() on Windows reads the read-only attribute only, never the
    // folder's access list: making a file there is the sure test.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".inkhold-XXXXXX")));
    return QFileInfo(path).isDir() && probe.open();
#else
    // access() asks the kernel, which also knows read-only mounts.
    return QFileInfo(path).isDir() &&
           ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
#endif
}

std::optional<QString> writableProgramFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    if (!isWritableFolder(program))
        return std::nullopt;
    return program;
}

QString userDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return folder;
    return QDir::homePath();
}

} // namespace platform
