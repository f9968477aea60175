// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

namespace markbench {

// The last search, shared by all document windows for the run.
struct FindState
{
    QString findText;
    int matchCase = 0;
    int findDirection = 1; // 1 downward, 0 upward
    std::int32_t lastFoundStart = 0;
    bool freshSearch = false;
};

} // namespace markbench
