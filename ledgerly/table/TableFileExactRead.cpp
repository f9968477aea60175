// SPDX-License-Identifier: MIT
#include "ledgerly/table/TableFile.h"

namespace ledgerly {

// Built on readSome(), which each system provides.
platform::Result TableFile::readExactly(qint64 offset, char *data, qint64 size) const
{
    const platform::Expected<qint64> got = readSome(offset, data, size);
    if (got.failed())
        return got.result();
    if (got.value() < size)
        return platform::Result::failure(
            QStringLiteral("The file ends before the bytes that were to be read."));
    return {};
}

} // namespace ledgerly
