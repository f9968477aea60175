// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePageFile.h"

#include "ledgerly/table/CodePageDeclared.h"
#include "ledgerly/table/FileInFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgerly {

namespace {

constexpr qint64 kLongestName = 64;

QString findBeside(const QFileInfo &table)
{
    return fileInFolder(table.dir(), table.completeBaseName() + QStringLiteral(".cpg"));
}

} // namespace

CodePageFile readCodePageFile(const QString &tablePath)
{
    CodePageFile cpg;
    const QString path = findBeside(QFileInfo(tablePath));
    QFile file(path);
    // Only a regular file is read, and only as much as a page's name takes.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return cpg;
    const QByteArray text = file.read(kLongestName + 1);
    cpg.fileName = QFileInfo(path).fileName();
    cpg.name = QString::fromLatin1(text.left(kLongestName)).trimmed();
    if (text.size() <= kLongestName)
        cpg.codePage = codePageOfCpgText(text);
    return cpg;
}

} // namespace ledgerly
