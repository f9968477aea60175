// SPDX-License-Identifier: MIT
#include "ledgerly/table/ShapelibFiles.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace ledgerly {

namespace {

// Opens shapelib's table files at a chosen path and keeps its error text. The constructor sets the
// path and the destructor clears it; the hooks are plain functions, so both strings are per
// thread, and a table must be opened on the thread that built the object.
thread_local QString redirectTarget;
thread_local QString lastMessage;

bool endsWithDbf(const char *name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && strncasecmp(name + length - 4, ".dbf", 4) == 0;
}

SAFile openRedirected(const char *name, const char *access)
{
    // A null file tells shapelib there is none, so a code page file beside the table is not picked
    // up.
    if (redirectTarget.isEmpty() || !endsWithDbf(name))
        return nullptr;
#ifdef _WIN32
    // The wide call, so that any name opens, not only those of the ANSI code page.
    return reinterpret_cast<SAFile>(_wfopen(redirectTarget.toStdWString().c_str(),
                                            QString::fromLatin1(access).toStdWString().c_str()));
#else
    return reinterpret_cast<SAFile>(
        std::fopen(QFile::encodeName(redirectTarget).constData(), access));
#endif
}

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
    // The default hooks work on stdio files, which is why openRedirected() can return a FILE
    // pointer.
    SASetupDefaultHooks(&hooks_);
    hooks_.FOpen = openRedirected;
    hooks_.Remove = removeNothing;
    hooks_.Error = keepError;
    redirectTarget = path;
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
