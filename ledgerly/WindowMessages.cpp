// SPDX-License-Identifier: MIT
#include "ledgerly/WindowMessages.h"

namespace ledgerly {

QString saveErrorText(const QString &formatEntry, int number, const QString &description)
{
    // Joined piece by piece, so a percent sign in the format entry or the description is kept as
    // it is.
    return QStringLiteral("Error saving Data1 as ") + formatEntry +
           QStringLiteral("\r\nError Number: ") + QString::number(number) + QStringLiteral("\r\n") +
           description;
}

QString cantOpenTableText(const QString &recordSource, const QString &folder, const QString &reason)
{
    // One arg() call with all three texts fills the places in a single pass. A folder named "%3"
    // stays as written instead of being replaced by the reason.
    return QStringLiteral("Can't open table %1 in %2\r\n%3").arg(recordSource, folder, reason);
}

QString replacedTableText(const QString &recordSource, const QString &folder, const QString &reason)
{
    // The three texts again go in together, so none is searched for place markers.
    return QStringLiteral("Another program has replaced or removed table %1 in %2, and what stands "
                          "in its place cannot be opened: %3\r\nThe change was not written.")
        .arg(recordSource, folder, reason);
}

QString partlyReadableText(const QString &recordSource, const QString &folder,
                           const QString &detail)
{
    return QStringLiteral("Table %1 in %2 is damaged.\r\n%3").arg(recordSource, folder, detail);
}

} // namespace ledgerly
