// SPDX-License-Identifier: MIT
#include "ledgerly/ExportFormats.h"

namespace ledgerly {

// Supplies the export format entries and finds where a text belongs in a sorted list. The numbers
// have gaps, so an entry's position cannot stand in for its number.
QList<ExportFormatEntry> exportFormatEntries()
{
    return {
        {QStringLiteral("Access 2.0;"), 0},   {QStringLiteral("Access 7.0;"), 1},
        {QStringLiteral("dBASE IV;"), 3},     {QStringLiteral("dBASE 5.0;"), 4},
        {QStringLiteral("Excel 4.0;"), 6},    {QStringLiteral("Excel 5.0;"), 7},
        {QStringLiteral("Excel 7.0;"), 8},    {QStringLiteral("FoxPro 2.5;"), 10},
        {QStringLiteral("FoxPro 2.6;"), 11},  {QStringLiteral("FoxPro 3.0;"), 12},
        {QStringLiteral("Html;"), 13},        {QStringLiteral("Lotus WK3;"), 15},
        {QStringLiteral("Lotus WK4;"), 16},   {QStringLiteral("Paradox 4.x;"), 18},
        {QStringLiteral("Paradox 5.x;"), 19}, {QStringLiteral("Text;"), 20},
    };
}

int sortedInsertIndex(const QStringList &sortedEntries, const QString &text)
{
    int index = 0;
    // Equal texts are passed over too. "Excel 5.0;" going into "dBASE IV;", "Excel 4.0;", "Html;"
    // gets index 2.
    while (index < sortedEntries.size() &&
           sortedEntries[index].compare(text, Qt::CaseInsensitive) <= 0)
        ++index;
    return index;
}

} // namespace ledgerly
