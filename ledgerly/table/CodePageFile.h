// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"

#include <QString>

#include <optional>

namespace ledgerly {

// The .cpg file beside a table, where many programs name its code page.
struct CodePageFile
{
    QString fileName;                 // empty when there is none
    QString name;                     // what it says, trimmed
    std::optional<CodePage> codePage; // nullopt when it names no page known here
};

// Looks for the table's name with ".cpg" in any letter case, the exact name first.
CodePageFile readCodePageFile(const QString &tablePath);

} // namespace ledgerly
