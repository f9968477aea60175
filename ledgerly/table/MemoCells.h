// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ledgerly {

class DbfTable;

// What a grid cell shows of a memo: the first line of its text, ended with
// "…" when more follows. Only the start of the memo is read, and the lines of
// the memos shown lately are kept, so a screen costs the same however long
// its memos are; the whole text is read only where it is wanted (export).
class MemoCells
{
public:
    QString text(DbfTable &table, qint64 row, int field);
    void clear() { lines_.clear(); }

private:
    QHash<QByteArray, QString> lines_; // by the memo field's stored bytes
};

} // namespace ledgerly
