// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfHeader.h"

#include <algorithm>

namespace ledgerly {

using platform::Expected;
using platform::Result;

namespace {

constexpr int kFixedHeader = 32;
constexpr int kDescriptor = 32;
constexpr char kTerminator = 0x0D;
constexpr char kLineFeed = 0x0A;

int uint16At(const QByteArray &bytes, int at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

qint64 uint32At(const QByteArray &bytes, int at)
{
    return qint64(uint16At(bytes, at)) | (qint64(uint16At(bytes, at + 2)) << 16);
}

} // namespace

Expected<DbfHeader> checkDbfHeader(const QByteArray &head, qint64 fileSize)
{
    if (fileSize < kFixedHeader + 1 || head.size() < kFixedHeader)
        return Result::failure(QStringLiteral("The file is too short to be a dBASE table."));
    DbfHeader h;
    h.recordsClaimed = uint32At(head, 4);
    h.headerLength = uint16At(head, 8);
    h.recordLength = uint16At(head, 10);
    h.languageDriver = static_cast<unsigned char>(head[29]);
    h.version = static_cast<unsigned char>(head[0]);
    if (h.recordLength <= 1)
        return Result::failure(h.recordLength == 1
                                   ? QStringLiteral("The header gives a record length of 1 byte.")
                                   : QStringLiteral("The header gives a record length of %1 bytes.")
                                         .arg(h.recordLength));
    if (h.headerLength < kFixedHeader + kDescriptor || h.headerLength > fileSize ||
        head.size() < h.headerLength)
        return Result::failure(
            QStringLiteral("The header gives a header length of %1 bytes, which the "
                           "file of %2 bytes cannot hold.")
                .arg(h.headerLength)
                .arg(fileSize));
    // Field descriptors end with a terminator byte; without one the field list
    // runs into whatever follows and cannot be trusted. Some programs end it
    // with a line feed instead: taken when the fields fill the record exactly.
    int width = 1;
    int end = -1;
    for (int at = kFixedHeader; at < h.headerLength; at += kDescriptor) {
        if (head[at] == kTerminator || (head[at] == kLineFeed && width == h.recordLength)) {
            end = at;
            break;
        }
        if (at + kDescriptor > h.headerLength)
            break;
        width += static_cast<unsigned char>(head[at + 16]);
        ++h.fields;
    }
    if (end < 0)
        return Result::failure(QStringLiteral("The list of fields in the header has no end mark."));
    if (h.fields == 0)
        return Result::failure(QStringLiteral("The table has no fields."));
    if (width > h.recordLength)
        return Result::failure(
            QStringLiteral("The fields need %1 bytes a record, but the header gives "
                           "%2.")
                .arg(width)
                .arg(h.recordLength));
    h.recordsStart = h.headerLength;
    // A CR LF after the field list with a length that counts only the CR:
    // the first record's deletion flag would be the LF.
    if (head[end] == kTerminator && h.headerLength == end + 1 && fileSize > end + 2 &&
        head.size() > end + 2 && head[end + 1] == kLineFeed &&
        (head[end + 2] == ' ' || head[end + 2] == '*'))
        h.recordsStart = end + 2;
    h.wholeRecords = (fileSize - h.recordsStart) / h.recordLength;
    h.recordsInFile = std::min(h.recordsClaimed, h.wholeRecords);
    return h;
}

} // namespace ledgerly
