// SPDX-License-Identifier: MIT
#include "platform/core/FileMove.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace platform {

// Passes both names in the file system's encoding to rename(); an empty FileError means the move
// worked.
FileError moveOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return systemError(errno);
    return {};
}

} // namespace platform
