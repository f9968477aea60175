// SPDX-License-Identifier: MIT
#include "ledgerly/table/GridMessages.h"

namespace ledgerly {

// Builds the sentences shown to the user about a table and its files, each from its arguments
// alone and with no shared state. Where a number of things is named, the wording switches between
// singular and plural.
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

QString readOnlyTableText()
{
    return QStringLiteral("The table is read-only: the grid shows it but will not change it.");
}

QString unknownCodePageFileText(const QString &fileName, const QString &name)
{
    // Both names go into one arg() call, so a %2 within the file name is left alone; chained calls
    // would replace it.
    return QStringLiteral("The code page file %1 names \"%2\", a code page this program does not "
                          "know; text is read as UTF-8 where it is valid, else as Windows-1252.")
        .arg(fileName, name);
}

QString unconvertibleCodePageText(int codePage)
{
    return QStringLiteral("The table's text is in code page %1, which this system cannot "
                          "convert; letters beyond ASCII are shown as Windows-1252 and cannot be "
                          "typed.")
        .arg(codePage);
}

QString missingFieldsText(const QStringList &fields)
{
    if (fields.size() == 1)
        return QStringLiteral("The table has no field %1; its column stays empty.")
            .arg(fields.front());
    // An empty list also ends up here and would give a sentence without names, so pass at least
    // one field.
    return QStringLiteral("The table has no fields %1; their columns stay empty.")
        .arg(fields.join(QStringLiteral(", ")));
}

} // namespace ledgerly
