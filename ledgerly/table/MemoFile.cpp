// SPDX-License-Identifier: MIT
#include "ledgerly/table/MemoFile.h"

#include "ledgerly/table/FileInFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ledgerly {

namespace {

// Reads memo texts from a .dbt or .fpt file. open() settles the layout, file size and block size
// once; text() turns a field's bytes into a block number, textAtBlock() turns that into an offset,
// and readAt() clips the read to the size noted at open. A reference outside the file gives empty
// bytes, not an error. The reads seek one shared QFile, so calls on the same object must not
// overlap.
constexpr char kEndMark = 0x1A;
constexpr int kLargestBlock = 65535;
constexpr int kSmallestBlock = 32;
constexpr qint64 kChunk = 4096;
// The length is passed because the marker ends in a NUL byte, which would otherwise end the string
// early.
const QByteArray kBlockMarker("\xFF\xFF\x08\x00", 4);

// Little-endian; the caller must have made sure that four bytes exist at that position.
quint32 uint32At(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

quint32 bigEndian32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

} // namespace

MemoFile::Kind MemoFile::kindForVersion(quint8 version)
{
    switch (version) {
    case 0x30: // Visual FoxPro
    case 0x31: // Visual FoxPro with an autoincrement field
    case 0x32: // Visual FoxPro with varchar fields
    case 0xF5: // FoxPro 2 with memos
    case 0xFB: // FoxBASE with memos
        return Kind::FoxPro;
    default:
        return Kind::Dbase;
    }
}

QString MemoFile::fileNameFor(const QString &tablePath, Kind kind)
{
    // Only the last suffix is dropped, so sales.2023.dbf leads to sales.2023 with the memo suffix.
    return QFileInfo(tablePath).completeBaseName() +
           (kind == Kind::FoxPro ? QStringLiteral(".fpt") : QStringLiteral(".dbt"));
}

QString MemoFile::pathFor(const QString &tablePath, Kind kind)
{
    return fileInFolder(QFileInfo(tablePath).dir(), fileNameFor(tablePath, kind));
}

std::unique_ptr<MemoFile> MemoFile::open(const QString &path, Kind kind)
{
    std::unique_ptr<MemoFile> memo(new MemoFile);
    memo->file_.setFileName(path);
    memo->kind_ = kind;
    if (!QFileInfo(path).isFile() || !memo->file_.open(QIODevice::ReadOnly))
        return nullptr;
    memo->size_ = memo->file_.size();
    if (kind == Kind::FoxPro) {
        const QByteArray header = memo->readAt(0, 8);
        const int size = header.size() == 8 ? quint8(header[6]) << 8 | quint8(header[7]) : 0;
        // A size of 0 must not be kept, since textAtBlock() divides by it.
        memo->blockSize_ = size > 0 ? size : 64;
        return memo;
    }
    // dBASE IV keeps its block size in the header; dBASE III always uses 512.
    const QByteArray header = memo->readAt(0, 22);
    // A short header or a size out of range leaves the default of 512.
    if (header.size() == 22) {
        const int size = quint8(header[20]) | quint8(header[21]) << 8;
        if (size >= kSmallestBlock && size <= kLargestBlock)
            memo->blockSize_ = size;
    }
    return memo;
}

QByteArray MemoFile::readAt(qint64 offset, qint64 length)
{
    if (offset < 0 || offset >= size_ || length <= 0 || !file_.seek(offset))
        return {};
    return file_.read(std::min(length, size_ - offset));
}

QByteArray MemoFile::text(QByteArrayView fieldBytes, qint64 limit)
{
    // Visual FoxPro keeps the block number as a 4-byte integer.
    if (fieldBytes.size() == 4) {
        // Four blanks mean no memo; read as a number they would name block 0x20202020.
        if (fieldBytes == QByteArrayView("    ", 4))
            return {};
        return textAtBlock(uint32At(fieldBytes.toByteArray(), 0), limit);
    }
    qint64 block = 0;
    bool digits = false;
    for (const char c : fieldBytes) {
        // Blanks and NULs before the digits are skipped and the first one after them ends the
        // number.
        if (c == ' ' || c == '\0') {
            if (digits)
                break;
            continue;
        }
        // Stopping once the number exceeds the file size keeps the next multiplication from
        // overflowing; no valid block number is that large.
        if (c < '0' || c > '9' || block > size_)
            return {};
        block = block * 10 + (c - '0');
        digits = true;
    }
    return textAtBlock(block, limit);
}

QByteArray MemoFile::textAtBlock(qint64 block, qint64 limit)
{
    limit = std::min(limit, kLargestMemo);
    // Block 0 is the header; a block past the end holds nothing.
    if (block <= 0 || block >= size_ / blockSize_ + 1)
        return {};
    const qint64 start = block * blockSize_;
    if (kind_ == Kind::FoxPro)
        return foxProText(start);
    const QByteArray head = readAt(start, 8);
    if (head.size() == 8 && head.startsWith(kBlockMarker)) {
        // The stored length counts the 8 bytes of marker and length, so 108 means 100 bytes of
        // text. A length below 8 turns negative and readAt() returns nothing.
        const qint64 length = qint64(uint32At(head, 4)) - 8;
        QByteArray text = readAt(start + 8, std::min(length, limit));
        if (text.endsWith(kEndMark))
            text.chop(1);
        return text;
    }
    QByteArray text;
    // This layout stores no length, so chunks are read until the end mark, the limit or a short
    // read at the end of the file.
    for (qint64 at = start; text.size() < limit; at += kChunk) {
        const qint64 wanted = std::min(kChunk, limit - text.size());
        const QByteArray chunk = readAt(at, wanted);
        const qsizetype end = chunk.indexOf(kEndMark);
        text += end < 0 ? chunk : chunk.left(end);
        if (end >= 0 || chunk.size() < wanted)
            break;
    }
    return text;
}

// A block of type 1 is text; pictures and objects (type 0, 2) are not.
QByteArray MemoFile::foxProText(qint64 start)
{
    const QByteArray head = readAt(start, 8);
    // The type must be 1 and the 8 header bytes complete before the length in bytes 4 to 7 is
    // used.
    if (head.size() != 8 || bigEndian32(head, 0) != 1)
        return {};
    return readAt(start + 8, std::min<qint64>(bigEndian32(head, 4), kLargestMemo));
}

} // namespace ledgerly
