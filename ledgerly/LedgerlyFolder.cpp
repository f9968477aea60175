// SPDX-License-Identifier: MIT
#include "ledgerly/LedgerlyFolder.h"

#include <QDir>

namespace ledgerly {

// The platform is chosen at compile time; the path is returned without checking that it exists.
QString defaultLedgerlyFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Ledgerly");
#else
    return QDir::home().filePath(QStringLiteral("Ledgerly"));
#endif
}

} // namespace ledgerly
