// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace ledgerly {

// "Delete 1 record?" or "Delete N records?".
QString deleteRecordsQuestion(qint64 count);

// Told once, when a table whose memo file is missing opens.
QString memoFileMissingText(const QString &memoFileName);

// Told once at open, each on a line of its own.
QString readOnlyTableText();
QString unknownCodePageFileText(const QString &fileName, const QString &name);
QString unconvertibleCodePageText(int codePage);
QString missingFieldsText(const QStringList &fields);

} // namespace ledgerly
