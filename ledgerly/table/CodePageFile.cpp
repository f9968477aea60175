// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePageFile.h"

#include "ledgerly/table/CodePageDeclared.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgerly {

namespace {

constexpr qint64 kLongestName = 64;

QString findBeside(const QFileInfo &table)
{
    const QString wanted = table.completeBaseName() + QStringLiteral(".cpg");
    const QDir dir = table.dir();
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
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
