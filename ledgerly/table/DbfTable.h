// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"
#include "ledgerly/table/TableFile.h"
#include "platform/core/Expected.h"
#include "platform/core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace ledgerly {

struct DbfHeader;
class MemoFile;
class SharedTableWriter;

// An open dBASE table. Records marked deleted are hidden: rows count only the
// live records, in file order. Records are read lazily in blocks through a
// small cache, so memory stays flat whatever the table's size. Other programs
// may have the table open and change it too: every change is written at once,
// under a lock, and only when the file still holds what the rows showed.
class DbfTable
{
public:
    struct Opened
    {
        std::unique_ptr<DbfTable> table;
        QString error; // why the file could not be opened
        // The table opened, but its header and file disagree; one line each.
        QString warning;
        // The table opened, with what the user should know: a missing memo
        // file, a code page that cannot be converted, a read-only file.
        QString notice;
    };
    // Opens read-write unless readOnly is asked for or the file cannot be written.
    static Opened open(const QString &path, bool readOnly);
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    QString path() const { return path_; }
    const QList<FieldInfo> &fields() const { return fields_; }
    // Field names are matched without regard to case, as dBASE does; -1 when absent.
    int fieldIndex(QStringView name) const;
    CodePage codePage() const { return codePage_; }
    bool isReadOnly() const { return readOnly_; }
    int recordLength() const { return recordLength_; }

    // Live rows, all deletion flags read. Flags are read only as far as a
    // question needs them, so the first rows show without reading the file.
    qint64 rowCount();
    // The live rows found so far, the records whose flags are not read yet
    // counted as live: rowCount() or more.
    qint64 rowCountSoFar() const { return records_ - qint64(deleted_.size()); }
    bool rowCountKnown() const { return flagsRead_ >= records_ || flagsFailed_; }
    // Whether the row is there; reads flags only as far as that row. Inline
    // where the flags read already hold it: a walk over the rows asks for each.
    bool hasRow(qint64 row)
    {
        return (row >= 0 && row < flagsRead_ - qint64(deleted_.size())) || hasRowReading(row);
    }
    // A row's record as stored, deletion flag first; valid until the next read
    // (asking for a row whose flag is not read yet is one). A failure when
    // there is no such row or the file cannot be read.
    platform::Expected<QByteArrayView> rawRow(qint64 row);
    // nullValue() where the field is blank or the row cannot be read.
    QVariant value(qint64 row, int field);
    // A field's value from its stored bytes; memo fields give their text from
    // the memo file, or nullValue() without one.
    QVariant decode(int field, QByteArrayView fieldBytes);
    // At most limit bytes from the start of a memo field's text, as stored;
    // empty without a memo file.
    QByteArray memoStart(QByteArrayView fieldBytes, qint64 limit);

    // Each fails, with the message for the user, when the change is refused
    // or cannot be written; the table is then as it was.
    platform::Result setValue(qint64 row, int field, const QVariant &value);
    // Appends a record holding value in field and blanks elsewhere.
    platform::Result appendRow(int field, const QVariant &value);
    platform::Result deleteRow(qint64 row);

    // A change found that the file no longer holds what the rows show (another
    // program added, removed or changed records): the table should be read
    // again. Changes the rows do not show are still written safely.
    bool isOutdated() const { return outdated_; }
    // The file was written, replaced or resized since the table was read
    // (by this table too).
    bool fileChangedSinceRead() const;
    // Another file, or none, stands at the table's path now.
    bool fileReplaced() const;
    // How long a change waits for another program's lock before it is refused.
    void setLockWait(std::chrono::milliseconds wait);

private:
    DbfTable();
    // The steps of open(), in order: a failure says why the table cannot be
    // opened; notice gathers what the user should know.
    // The file, read-write unless readOnly is asked for or it cannot be written.
    platform::Result openFile(bool readOnly);
    // The fixed header, checked against the file's size.
    platform::Expected<DbfHeader> readHeader();
    // The field list, its names in the table's code page.
    platform::Result readFields(const DbfHeader &header, QString &notice);
    // The header's code page, else the .cpg file's.
    void readCodePage(const DbfHeader &header, QString &notice);
    // The memo file, when a field needs one; version: the header's first byte.
    void openMemo(int version, QString &notice);
    bool textLooksLikeUtf8();
    // Reads the deletion flags of the next records; a failure when they
    // cannot be read (the rest are then taken as live).
    platform::Result readMoreFlags();
    bool hasRowReading(qint64 row);
    qint64 recordOfRow(qint64 row) const;
    platform::Expected<QByteArrayView> rawRecord(qint64 record);
    void keepWritten(qint64 record, const QByteArray &bytes);
    void forgetBlock(qint64 record);

    struct CachedBlock
    {
        qint64 index = -1;
        QByteArray bytes;
        quint64 lastUse = 0;
    };
    static constexpr qint64 kBlockRecords = 512;

    QString path_;
    std::unique_ptr<TableFile> file_;
    std::unique_ptr<SharedTableWriter> writer_;
    std::unique_ptr<MemoFile> memo_;
    std::chrono::milliseconds lockWait_{3000};
    bool outdated_ = false;
    TableFile::Stamp readStamp_;
    QList<FieldInfo> fields_;
    CodePage codePage_ = CodePage::Windows1252;
    bool readOnly_ = false;
    int headerLength_ = 0;
    int recordLength_ = 0;
    qint64 records_ = 0;          // readable records, deleted ones included
    std::vector<qint64> deleted_; // sorted record numbers marked deleted, of those read
    qint64 flagsRead_ = 0;        // records 0 to flagsRead_ - 1 have their flags in deleted_
    bool flagsFailed_ = false;
    std::array<CachedBlock, 8> cache_;
    QByteArray flagChunk_;       // the records whose flags were read last
    qint64 flagChunkFirst_ = -1; // the first of them; -1 when none are kept
    quint64 useClock_ = 0;
};

} // namespace ledgerly
