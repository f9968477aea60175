#include "markbench/shell/OpenableFile.h"

#include "markbench/shell/Messages.h"
#include "markbench/shell/WorkbenchText.h"
#include "platform/FileAccess.h"

namespace markbench {

namespace {

void showTooLarge(QWidget *parent)
{
    showMessage(parent, QStringLiteral("The file is too large to open."));
}

} // namespace

bool checkOpenable(QWidget *parent, const QString &path)
{
    const std::optional<qint64> size = platform::fileSize(path);
    if (!size) {
        showCantOpen(parent, path);
        return false;
    }
    if (*size > kMaxOpenFileSize) {
        showTooLarge(parent);
        return false;
    }
    return true;
}

std::optional<QByteArray> readOpenable(QWidget *parent, const QString &path)
{
    platform::FileRead read = platform::readRegularFile(path, kMaxOpenFileSize);
    if (read.error.kind == platform::FileErrorKind::TooLarge) {
        showTooLarge(parent);
        return std::nullopt;
    }
    if (read.error.failed()) {
        showCantOpen(parent, path);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

} // namespace markbench
