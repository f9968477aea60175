#pragma once

#include <QString>

namespace ledgerly {

// "Delete 1 record?" or "Delete N records?".
QString deleteRecordsQuestion(qint64 count);

// Told once, when a table whose memo file is missing opens.
QString memoFileMissingText(const QString &memoFileName);

} // namespace ledgerly
