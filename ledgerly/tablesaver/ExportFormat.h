// SPDX-License-Identifier: MIT
#pragma once

namespace tablesaver {

// The OutputFormat numbers the component writes.
inline constexpr int kFormatDbaseIV = 3; // a dBASE IV table of the written fields
inline constexpr int kFormatHtml = 13;   // a UTF-8 HTML page with one table
inline constexpr int kFormatText = 20;   // comma-separated text, a header line first

} // namespace tablesaver
