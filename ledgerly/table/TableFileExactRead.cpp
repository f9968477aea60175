// SPDX-License-Identifier: MIT
#include "ledgerly/table/TableFile.h"

namespace ledgerly {

// Built on readSome(), which each system provides.
bool TableFile::readExactly(qint64 offset, char *data, qint64 size, QString *error) const
{
    const qint64 got = readSome(offset, data, size, error);
    if (got < 0)
        return false;
    if (got < size) {
        *error = QStringLiteral("The file ends before the bytes that were to be read.");
        return false;
    }
    return true;
}

} // namespace ledgerly
