// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

namespace ledgerly {

// The memo file beside a dBASE table: a .dbt in either dBASE layout (dBASE
// III text running from its block to an end mark, or dBASE IV blocks that
// start with a marker and their length), or FoxPro's .fpt (big-endian block
// size in the header, blocks that start with their type and length). Block
// numbers and lengths come from files that may lie, so every read is checked
// against the file and bounded.
class MemoFile
{
public:
    enum class Kind { Dbase, FoxPro };
    // The kind of memo file a table's version byte (its first) calls for.
    static Kind kindForVersion(quint8 version);
    // "Ledgerly.dbt" or "Ledgerly.fpt" for the table "Ledgerly.dbf".
    static QString fileNameFor(const QString &tablePath, Kind kind);

    // The longest memo read; longer text is cut there.
    static constexpr qint64 kLargestMemo = qint64(1) << 20;

    // The memo file that belongs to a table: fileNameFor() in any letter case
    // of its extension, the exact name first; empty when there is none.
    static QString pathFor(const QString &tablePath, Kind kind = Kind::Dbase);
    // nullptr when the file cannot be opened for reading.
    static std::unique_ptr<MemoFile> open(const QString &path, Kind kind = Kind::Dbase);

    int blockSize() const { return blockSize_; }
    // The text stored for a memo field's bytes (its block number, as digits or
    // FoxPro's 4-byte little-endian number), at most limit bytes of it; empty
    // for a blank field or a block the file does not hold.
    QByteArray text(QByteArrayView fieldBytes, qint64 limit = kLargestMemo);
    QByteArray textAtBlock(qint64 block, qint64 limit = kLargestMemo);

private:
    MemoFile() = default;
    QByteArray readAt(qint64 offset, qint64 length);
    QByteArray foxProText(qint64 start);

    QFile file_;
    Kind kind_ = Kind::Dbase;
    qint64 size_ = 0;
    int blockSize_ = 512;
};

} // namespace ledgerly
