// SPDX-License-Identifier: MIT
#include "frame/PageFile.h"

#include "platform/core/FileAccess.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QStringEncoder>

namespace frame {

namespace {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool writePageFile(const QString &path, const QStringList &lines, QString *error)
{
    if (path.isEmpty())
        return fail(error, QStringLiteral("No file name"));
    QFile file;
    // Unbuffered, so a failing line is reported when it is written rather than
    // lost in a buffer that is only flushed on close; a FIFO or device is
    // refused before anything waits on it.
    const platform::FileError opened = platform::openForWriting(file, path);
    if (opened.failed())
        return fail(error, opened.text);
    QStringEncoder encoder(QStringConverter::System);
    for (const QString &line : lines) {
        const QByteArray bytes = encoder.encode(QString(line).append(platform::kCrLf));
        if (file.write(bytes) != bytes.size())
            return fail(error, file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    return true;
}

} // namespace frame
