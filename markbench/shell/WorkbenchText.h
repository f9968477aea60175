// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// Texts the whole workbench shares.
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString TabChar = QStringLiteral("\t");
inline const QString kAppTitle = QStringLiteral("Markwright Studio");
inline constexpr qint64 kMaxOpenFileSize = 65000;

} // namespace markbench
