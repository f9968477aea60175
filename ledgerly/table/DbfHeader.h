// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Expected.h"

#include <QByteArray>

namespace ledgerly {

// What the fixed part of a dBASE header says, checked against the file's size
// before shapelib is given the file.
struct DbfHeader
{
    qint64 recordsClaimed = 0;
    qint64 recordsInFile = 0; // complete records the file really holds, up to the claimed count
    qint64 wholeRecords = 0;  // complete records after the header, whatever it claims
    int headerLength = 0;
    // Where the records really start: one byte past the header length when
    // the field list ends in CR LF and the length counts only the CR.
    int recordsStart = 0;
    int fields = 0;
    int recordLength = 0;
    int languageDriver = 0;
    int version = 0; // the first byte: which program's format the table is in
};

// head: the file's first bytes, at least up to its header length when the
// file has that many; fileSize: the whole file's size. A failure says why the
// file is no table.
platform::Expected<DbfHeader> checkDbfHeader(const QByteArray &head, qint64 fileSize);

} // namespace ledgerly
