// SPDX-License-Identifier: MIT
#include "ledgerly/table/MemoCells.h"

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/DbfTable.h"

#include <algorithm>

namespace ledgerly {

namespace {

// Enough for any line a cell or a screen reader would say.
constexpr qint64 kStartBytes = 1024;
constexpr qsizetype kLongestLine = 255;
constexpr qsizetype kKeptLines = 4096;
const QString kMore = QStringLiteral("\u2026");

// Line ends are the same bytes in every code page a table may use, and never
// part of a character of several bytes.
QString firstLine(QByteArray start, CodePage codePage)
{
    bool more = start.size() > kStartBytes;
    start.truncate(kStartBytes);
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    const auto lineEnd = std::find_if(start.cbegin(), start.cend(), isLineEnd);
    const bool cutMidLine = more && lineEnd == start.cend();
    // Line ends that close the text are no further lines.
    more = more || std::find_if_not(lineEnd, start.cend(), isLineEnd) != start.cend();
    start.truncate(lineEnd - start.cbegin());
    QString line = decodeCodePage(start, codePage);
    // The read may have ended inside a character.
    if (cutMidLine && line.endsWith(QChar::ReplacementCharacter))
        line.chop(1);
    if (line.size() > kLongestLine) {
        line.truncate(kLongestLine);
        more = true;
    }
    return more ? line + kMore : line;
}

} // namespace

QString MemoCells::text(DbfTable &table, qint64 row, int field)
{
    const platform::Expected<QByteArrayView> raw = table.rawRow(row);
    if (raw.failed() || field < 0 || field >= table.fields().size())
        return {};
    const FieldInfo &info = table.fields()[field];
    const QByteArray key = raw.value().sliced(info.offset, info.width).toByteArray();
    const auto kept = lines_.constFind(key);
    if (kept != lines_.constEnd())
        return *kept;
    const QString line = firstLine(table.memoStart(key, kStartBytes + 1), table.codePage());
    if (lines_.size() >= kKeptLines)
        lines_.clear();
    lines_.insert(key, line);
    return line;
}

} // namespace ledgerly
