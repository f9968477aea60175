// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// What the Duplicate Tag Finder compares and which reports it writes.
struct DuplicateTagOptions
{
    // Compare by one parameter's value instead of the entire tag.
    bool byParameter = false;
    QString parameterName;
    bool outputDuplicates = true;
    bool outputNonDuplicates = false;
};

} // namespace markbench
