#pragma once

#include <QString>

namespace markbench {

// Texts the whole workbench shares.
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString TabChar = QStringLiteral("\t");
inline const QString AppTitle = QStringLiteral("Markwright Studio");
inline constexpr qint64 MaxOpenFileSize = 65000;

} // namespace markbench
