/*
 * Gives shapelib file hooks that open the table at a chosen path in place of the .dbf name it asks
 * for. The path and the last error are kept per thread, because the hooks are plain functions
 * without an object. The object must therefore live while shapelib opens the file, on the same
 * thread, and a second one there replaces the path.
 */
#include "ledgerly/data/ShapelibFiles.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace ledgerly {

namespace {

thread_local QByteArray redirectTarget;
thread_local QString lastMessage;

bool endsWithDbf(const char *name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && strncasecmp(name + length - 4, ".dbf", 4) == 0;
}

SAFile openRedirected(const char *name, const char *access)
{
    if (redirectTarget.isEmpty() || !endsWithDbf(name))
        return nullptr;
    return reinterpret_cast<SAFile>(std::fopen(redirectTarget.constData(), access));
}

// Reports success but deletes nothing.
int removeNothing(const char *)
{
    return 0;
}

void keepError(const char *message)
{
    lastMessage = QString::fromLocal8Bit(message);
}

} // namespace

ShapelibFiles::ShapelibFiles(const QString &path)
{
    SASetupDefaultHooks(&hooks_);
    hooks_.FOpen = openRedirected;
    hooks_.Remove = removeNothing;
    hooks_.Error = keepError;
    redirectTarget = QFile::encodeName(path);
}

ShapelibFiles::~ShapelibFiles()
{
    redirectTarget.clear();
}

QString ShapelibFiles::lastError()
{
    return lastMessage;
}

void ShapelibFiles::clearError()
{
    lastMessage.clear();
}

} // namespace ledgerly
