/*
 * Finds, opens and reads the memo file of a dBASE table. The path from pathFor() goes to open(),
 * which fixes the size and block size that later reads are checked against. text() turns a field's
 * digits into a block number, and textAtBlock() reads that block through readAt() in whichever
 * layout it finds there.
 */
#include "ledgerly/data/MemoFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ledgerly {

namespace {

constexpr char kEndMark = 0x1A;
constexpr int kLargestBlock = 65535;
constexpr int kSmallestBlock = 32;
constexpr qint64 kChunk = 4096;
const QByteArray kBlockMarker("\xFF\xFF\x08\x00", 4);

// Little-endian: the bytes 14 00 00 00 give 20.
quint32 uint32At(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

} // namespace

QString MemoFile::pathFor(const QString &tablePath)
{
    const QFileInfo table(tablePath);
    const QString wanted = table.completeBaseName() + QStringLiteral(".dbt");
    const QDir dir = table.dir();
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    // Needed where file names are case-sensitive; sorting by name keeps the choice the same when
    // several spellings exist.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

std::unique_ptr<MemoFile> MemoFile::open(const QString &path)
{
    std::unique_ptr<MemoFile> memo(new MemoFile);
    memo->file_.setFileName(path);
    if (!QFileInfo(path).isFile() || !memo->file_.open(QIODevice::ReadOnly))
        return nullptr;
    memo->size_ = memo->file_.size();
    // dBASE IV keeps its block size in the header; dBASE III always uses 512.
    const QByteArray header = memo->readAt(0, 22);
    // The size is little-endian, so bytes 00 02 give 512. A short header or a size out of range
    // keeps the default.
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
    qint64 block = 0;
    bool digits = false;
    for (const char c : fieldBytes) {
        if (c == ' ' || c == '\0') {
            if (digits)
                break;
            continue;
        }
        // Testing block before it is multiplied keeps a long run of digits from overflowing.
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
    const QByteArray head = readAt(start, 8);
    if (head.size() == 8 && head.startsWith(kBlockMarker)) {
        // The stored length counts the 8 header bytes: 20 means 12 bytes of text. Below 8 it turns
        // negative, which readAt() answers with nothing.
        const qint64 length = qint64(uint32At(head, 4)) - 8;
        QByteArray text = readAt(start + 8, std::min(length, limit));
        if (text.endsWith(kEndMark))
            text.chop(1);
        return text;
    }
    QByteArray text;
    for (qint64 at = start; text.size() < limit; at += kChunk) {
        const qint64 wanted = std::min(kChunk, limit - text.size());
        const QByteArray chunk = readAt(at, wanted);
        const qsizetype end = chunk.indexOf(kEndMark);
        text += end < 0 ? chunk : chunk.left(end);
        // A chunk shorter than asked for means the file ended without an end mark.
        if (end >= 0 || chunk.size() < wanted)
            break;
    }
    return text;
}

} // namespace ledgerly
