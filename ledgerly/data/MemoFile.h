#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

namespace ledgerly {

// The memo file (.dbt) beside a dBASE table, in either layout: dBASE III text
// running from its block to an end mark, or dBASE IV blocks that start with a
// marker and their length. Block numbers and lengths come from files that may
// lie, so every read is checked against the file and bounded.
class MemoFile
{
public:
    // The longest memo read; longer text is cut there.
    static constexpr qint64 kLargestMemo = qint64(1) << 20;

    // The memo file that belongs to a table: its name with ".dbt" in any
    // letter case, the exact name first; empty when there is none.
    static QString pathFor(const QString &tablePath);
    // nullptr when the file cannot be opened for reading.
    static std::unique_ptr<MemoFile> open(const QString &path);

    int blockSize() const { return blockSize_; }
    // The text stored for a memo field's bytes (its block number), at most
    // limit bytes of it; empty for a blank field or a block the file does not
    // hold.
    QByteArray text(QByteArrayView fieldBytes, qint64 limit = kLargestMemo);
    QByteArray textAtBlock(qint64 block, qint64 limit = kLargestMemo);

private:
    MemoFile() = default;
    QByteArray readAt(qint64 offset, qint64 length);

    QFile file_;
    qint64 size_ = 0;
    int blockSize_ = 512;
};

} // namespace ledgerly
