/*
 * Checks the raw start of a dBASE file before anything else relies on it. The fixed part is read
 * first, then the lengths it gives are tested against the file, and only then is the field list
 * walked. The first problem found ends the check with a text; an empty problem means the header
 * holds together.
 */
#include "ledgerly/data/DbfHeader.h"

#include <algorithm>

namespace ledgerly {

namespace {

constexpr int kFixedHeader = 32;
constexpr int kDescriptor = 32;
constexpr char kTerminator = 0x0D;

int uint16At(const QByteArray &bytes, int at)
{
    // The low byte comes first. The casts keep bytes above 127 from turning negative where char is
    // signed.
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

qint64 uint32At(const QByteArray &bytes, int at)
{
    return qint64(uint16At(bytes, at)) | (qint64(uint16At(bytes, at + 2)) << 16);
}

} // namespace

DbfHeaderCheck checkDbfHeader(const QByteArray &head, qint64 fileSize)
{
    DbfHeaderCheck check;
    if (fileSize < kFixedHeader + 1 || head.size() < kFixedHeader) {
        check.problem = QStringLiteral("The file is too short to be a dBASE table.");
        return check;
    }
    DbfHeader &h = check.header;
    h.recordsClaimed = uint32At(head, 4);
    h.headerLength = uint16At(head, 8);
    h.recordLength = uint16At(head, 10);
    h.languageDriver = static_cast<unsigned char>(head[29]);
    if (h.recordLength <= 1) {
        check.problem =
            QStringLiteral("The header gives a record length of %1 bytes.").arg(h.recordLength);
        return check;
    }
    if (h.headerLength < kFixedHeader + kDescriptor || h.headerLength > fileSize ||
        head.size() < h.headerLength) {
        check.problem = QStringLiteral("The header gives a header length of %1 bytes, which the "
                                       "file of %2 bytes cannot hold.")
                            .arg(h.headerLength)
                            .arg(fileSize);
        return check;
    }
    // Field descriptors end with a terminator byte; without one the field list
    // runs into whatever follows and cannot be trusted.
    int width = 1;
    int fields = 0;
    bool terminated = false;
    // With two fields the descriptors lie at 32 and 64 and the terminator at 96, for a header of
    // 97 bytes. A descriptor that would cross the header's end stops the walk and leaves it
    // unterminated.
    for (int at = kFixedHeader; at < h.headerLength; at += kDescriptor) {
        if (head[at] == kTerminator) {
            terminated = true;
            break;
        }
        if (at + kDescriptor > h.headerLength)
            break;
        width += static_cast<unsigned char>(head[at + 16]);
        ++fields;
    }
    if (!terminated) {
        check.problem = QStringLiteral("The list of fields in the header has no end mark.");
        return check;
    }
    if (fields == 0) {
        check.problem = QStringLiteral("The table has no fields.");
        return check;
    }
    if (width > h.recordLength) {
        check.problem = QStringLiteral("The fields need %1 bytes a record, but the header gives "
                                       "%2.")
                            .arg(width)
                            .arg(h.recordLength);
        return check;
    }
    // Only complete records count. A file of 1000 bytes with a 97-byte header and 50-byte records
    // holds 903 / 50 = 18, even if the header claims 20.
    h.recordsInFile = std::min(h.recordsClaimed, (fileSize - h.headerLength) / h.recordLength);
    return check;
}

} // namespace ledgerly
