// SPDX-License-Identifier: MIT
#include "tests/support/FileSandbox.h"

#include <QFile>

namespace inkhold::test {

// Reads and writes whole files without reporting a failed open: writeFile still returns the path,
// and readFile gives empty bytes, just as for an empty file. Fixture names are joined to a folder
// fixed at compile time.
QString FileSandbox::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString target = path(name);
    QFile file(target);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return target;
}

QByteArray FileSandbox::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString FileSandbox::fixture(const QString &name)
{
    return QStringLiteral(INKHOLD_FIXTURES_DIR "/") + name;
}

} // namespace inkhold::test
