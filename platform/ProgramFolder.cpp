/*
 * Tells whether the program's own folder can be written to and finds a per-user data folder;
 * choosing between them is the caller's part.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

// Making a file in a folder takes search permission as well as write permission.
bool isWritableFolder(const QString &path)
{
    // access() asks the kernel, which also knows read-only mounts.
    return QFileInfo(path).isDir() &&
           ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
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
