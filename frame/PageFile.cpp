// SPDX-License-Identifier: MIT
#include "frame/PageFile.h"

#include "platform/core/FileAccess.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QStringEncoder>

namespace frame {

using platform::Result;

Result writePageFile(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        return Result::failure(QStringLiteral("No file name"));
    QFile file;
    // Unbuffered, so a failing line is reported when it is written rather than
    // lost in a buffer that is only flushed on close; a FIFO or device is
    // refused before anything waits on it.
    const platform::FileError opened = platform::openForWriting(file, path);
    if (opened.failed())
        return Result::failure(opened.text);
    QStringEncoder encoder(QStringConverter::System);
    for (const QString &line : lines) {
        const QByteArray bytes = encoder.encode(QString(line).append(platform::kCrLf));
        if (file.write(bytes) != bytes.size())
            return Result::failure(file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return Result::failure(file.errorString());
    return {};
}

} // namespace frame
