// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

namespace ledgerly {

// The export window's answers to the export component: "Comments" is left
// out of the file (1), "Fax" has its values asked for (2); names are compared
// exactly, with case, and any other name keeps the action it came with.
void answerFieldQuery(const QString &fieldName, qint16 &action);
// A "Fax" value that is empty text, empty or null becomes "Unknown"; every
// other value, and every value of another field, is left alone.
void answerFieldValue(QVariant &value, const QString &fieldName);

} // namespace ledgerly
