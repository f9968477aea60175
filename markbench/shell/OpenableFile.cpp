// SPDX-License-Identifier: MIT
#include "markbench/shell/OpenableFile.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/WorkbenchText.h"
#include "platform/core/FileAccess.h"

namespace markbench {

// Decides whether a file can be opened as a whole text, and reads it, with kMaxOpenFileSize as the
// limit for both. openableRefusal asks only for the size, while readOpenableQuietly judges anew as
// it reads. checkOpenable and readOpenable wrap these two and show refusalMessage's text on a
// refusal.
QString refusalMessage(OpenRefusal refusal, const QString &path)
{
    return refusal == OpenRefusal::TooLarge ? QStringLiteral("The file is too large to open.")
                                            : cantOpenText(path);
}

OpenRefusal openableRefusal(const QString &path)
{
    const std::optional<qint64> size = platform::fileSize(path);
    if (!size)
        return OpenRefusal::CantOpen;
    // A file of exactly kMaxOpenFileSize bytes still opens; one byte more is too large.
    return *size > kMaxOpenFileSize ? OpenRefusal::TooLarge : OpenRefusal::Openable;
}

bool checkOpenable(QWidget *parent, const QString &path)
{
    const OpenRefusal refusal = openableRefusal(path);
    if (refusal != OpenRefusal::Openable)
        showMessage(parent, refusalMessage(refusal, path));
    return refusal == OpenRefusal::Openable;
}

OpenableRead readOpenableQuietly(const QString &path)
{
    platform::FileRead read = platform::readRegularFile(path, kMaxOpenFileSize);
    // Asked before failed(), so that a file past the limit keeps its own message and is not
    // reported as CantOpen.
    if (read.error.kind == platform::FileErrorKind::TooLarge)
        return {{}, OpenRefusal::TooLarge};
    if (read.error.failed())
        return {{}, OpenRefusal::CantOpen};
    return {std::move(read.bytes), OpenRefusal::Openable};
}

std::optional<QByteArray> readOpenable(QWidget *parent, const QString &path)
{
    OpenableRead read = readOpenableQuietly(path);
    if (read.refusal != OpenRefusal::Openable) {
        showMessage(parent, refusalMessage(read.refusal, path));
        return std::nullopt;
    }
    // An empty file gives an optional holding no bytes, and only a refusal gives nullopt, so
    // callers must test the optional and not the bytes.
    return std::move(read.bytes);
}

} // namespace markbench
