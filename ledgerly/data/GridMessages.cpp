/*
 * Builds the texts shown for grid deletions and a missing memo file; only a count of exactly 1
 * takes the singular.
 */
#include "ledgerly/data/GridMessages.h"

namespace ledgerly {

QString deleteRecordsQuestion(qint64 count)
{
    return count == 1 ? QStringLiteral("Delete 1 record?")
                      : QStringLiteral("Delete %1 records?").arg(count);
}

QString memoFileMissingText(const QString &memoFileName)
{
    return QStringLiteral("The memo file %1 is missing; memo fields are shown empty.")
        .arg(memoFileName);
}

} // namespace ledgerly
