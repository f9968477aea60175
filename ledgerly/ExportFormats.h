// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ledgerly {

struct ExportFormatEntry
{
    QString text;
    int number;
};

// The export window's format entries in the order they are added.
QList<ExportFormatEntry> exportFormatEntries();

// Where a sorted list (ordered without regard to case) puts a new entry: after
// every entry that does not sort after it.
int sortedInsertIndex(const QStringList &sortedEntries, const QString &text);

} // namespace ledgerly
