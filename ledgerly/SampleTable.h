// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ledgerly {

struct SampleResult
{
    bool written = false; // false when a table was already there
    QString path;
    QString error;
};

// Writes a small Ledgerly table into folder (made if missing), unless the
// folder already holds one, which is never touched.
SampleResult writeSampleTable(const QString &folder);

} // namespace ledgerly
