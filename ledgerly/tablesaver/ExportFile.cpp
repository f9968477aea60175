// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/ExportFile.h"

namespace tablesaver {

ExportFile::ExportFile(const QString &path) : path_(path), file_(path), out_(file_) {}

std::optional<ComError> ExportFile::open()
{
    // Unbuffered: the output buffer already batches writes, and a short write
    // (a full disk) must show in write()'s result rather than be lost in a flush.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreateFile(path_, file_.errorString());
    return std::nullopt;
}

std::optional<ComError> ExportFile::status() const
{
    if (out_.failed())
        return writeFailed(path_, out_.error());
    return std::nullopt;
}

std::optional<ComError> ExportFile::commit()
{
    if (!out_.flush())
        return writeFailed(path_, out_.error());
    if (!file_.commit())
        return writeFailed(path_, file_.errorString());
    return std::nullopt;
}

} // namespace tablesaver
