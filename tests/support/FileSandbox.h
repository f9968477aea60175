// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace inkhold::test {

// A fresh temporary folder for one test function, on Qt Core alone.
class FileSandbox
{
public:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Writes bytes to a file in the sandbox and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    static QByteArray readFile(const QString &path);
    static QString fixture(const QString &name);

    QTemporaryDir dir;
};

} // namespace inkhold::test
