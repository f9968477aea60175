// SPDX-License-Identifier: MIT
#include "ledgerly/ExportAnswers.h"

#include "ledgerly/table/NullValue.h"

namespace ledgerly {

// Decides by field name how an exported field is treated: first whether its values are asked for,
// then what replaces a blank one.
void answerFieldQuery(const QString &fieldName, qint16 &action)
{
    if (fieldName == u"Comments")
        action = 1;
    else if (fieldName == u"Fax")
        action = 2;
}

void answerFieldValue(QVariant &value, const QString &fieldName)
{
    if (fieldName != u"Fax")
        return;
    // The type test keeps other types whose text form is empty from counting as empty text.
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().isEmpty();
    if (emptyText || !value.isValid() || isNullValue(value))
        value = QStringLiteral("Unknown");
}

} // namespace ledgerly
