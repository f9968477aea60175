// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ledgerly {

inline constexpr char16_t kProgramTitle[] = u"Tallyport";

// "Error saving Data1 as FORMAT", "Error Number: N" and the description, on
// three lines.
QString saveErrorText(const QString &formatEntry, int number, const QString &description);
QString cantOpenTableText(const QString &recordSource, const QString &folder,
                          const QString &reason);
// A change was refused because the table file was replaced or removed, and
// what stands in its place cannot be opened.
QString replacedTableText(const QString &recordSource, const QString &folder,
                          const QString &reason);
QString partlyReadableText(const QString &recordSource, const QString &folder,
                           const QString &detail);

} // namespace ledgerly
