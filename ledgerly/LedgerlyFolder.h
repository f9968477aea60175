// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace ledgerly {

// Where the program looks for its table: C:\Ledgerly on Windows, the folder
// Ledgerly in the user's home elsewhere.
QString defaultLedgerlyFolder();

} // namespace ledgerly
