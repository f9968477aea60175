// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

// How QCOMPARE shows a Result that differs (found by argument lookup).
inline char *toString(const Result &result)
{
    const QByteArray text = result.failed() ? "failure: " + result.text().toUtf8() : "success";
    return qstrdup(text.constData());
}

} // namespace platform
