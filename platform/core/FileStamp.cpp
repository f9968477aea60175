// SPDX-License-Identifier: MIT
#include "platform/core/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

namespace {

// Turns what stat() reports into the plain integers of a FileStamp. fileStamp() looks the name up
// afresh, while fileStampOf() asks the open descriptor and so still describes that file after its
// name has passed to another.
FileStamp stampOf(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

} // namespace

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

std::optional<FileStamp> fileStampOf(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

} // namespace platform
