// SPDX-License-Identifier: MIT
#pragma once

#include <QVariant>

namespace ledgerly {

// A field that holds no value. An invalid QVariant stands for "empty", a value
// never set; a null is a QVariant holding nullptr, as the table gives it.
inline QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

inline bool isNullValue(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

} // namespace ledgerly
