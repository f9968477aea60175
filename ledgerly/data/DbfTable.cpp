/*
 * Reads and edits a dBASE table by row, where a row is a record not marked deleted. open() checks
 * the header, opens the file again through shapelib, and scans the flags into deleted_. Reads go
 * through reader_ and a cache of record blocks; writes go through shapelib and are read back
 * through reader_ to prove they arrived. recordOfRow() ties rows to records, so deleted_ must stay
 * sorted and records_ must match the file.
 */
#include "ledgerly/data/DbfTable.h"

#include "ledgerly/data/DbfHeader.h"
#include "ledgerly/data/FieldCodec.h"
#include "ledgerly/data/FileHoles.h"
#include "ledgerly/data/GridMessages.h"
#include "ledgerly/data/MemoFile.h"
#include "ledgerly/data/NullValue.h"
#include "ledgerly/data/ShapelibFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace ledgerly {

namespace {

constexpr char kDeletedFlag = '*';
// The header length is a 16-bit number, so this many bytes hold any header in full.
constexpr qint64 kLargestHeader = 65536;

QString writeFailure(const QString &detail)
{
    return QStringLiteral("The change could not be written to the table: %1").arg(detail);
}

} // namespace

// A failure returns an error and no table; a notice or warning comes along with a table that did
// open. On an early return the destructor closes whatever was opened.
DbfTable::Opened DbfTable::open(const QString &path, bool readOnly)
{
    Opened opened;
    std::unique_ptr<DbfTable> table(new DbfTable);
    table->path_ = path;
    table->reader_.setFileName(path);
    // Unbuffered, so that reading a record back after a write asks the file and not a stale buffer
    // in QFile.
    if (!table->reader_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        opened.error = table->reader_.errorString();
        return opened;
    }
    const qint64 fileSize = table->reader_.size();
    const DbfHeaderCheck check =
        checkDbfHeader(table->reader_.read(std::min(fileSize, kLargestHeader)), fileSize);
    if (!check.problem.isEmpty()) {
        opened.error = check.problem;
        return opened;
    }

    if (!readOnly) {
        // A file that cannot be opened for writing is still shown, as a read-only table.
        QFile probe(path);
        readOnly = !probe.open(QIODevice::ReadWrite);
    }
    table->readOnly_ = readOnly;
    {
        ShapelibFiles files(path);
        ShapelibFiles::clearError();
        // The name here is fixed; the real path goes to ShapelibFiles, whose hooks the library
        // opens the file with.
        table->handle_ = DBFOpenLL("table.dbf", readOnly ? "rb" : "rb+", files.hooks());
    }
    if (!table->handle_) {
        const QString detail = ShapelibFiles::lastError();
        opened.error = detail.isEmpty()
                           ? QStringLiteral("The table's header is damaged.")
                           : QStringLiteral("The table's header is damaged (%1).").arg(detail);
        return opened;
    }
    DBFHandle h = table->handle_;
    table->headerLength_ = check.header.headerLength;
    table->recordLength_ = check.header.recordLength;
    table->codePage_ = codePageForLanguageDriver(check.header.languageDriver);
    const int fieldCount = DBFGetFieldCount(h);
    // Records are read with our own lengths but written with the library's, so the two must agree.
    if (fieldCount <= 0 || h->nRecordLength != table->recordLength_ ||
        h->nHeaderLength != table->headerLength_) {
        opened.error = QStringLiteral("The table's header is damaged.");
        return opened;
    }
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        FieldInfo field;
        field.name = decodeCodePage(trimmedText(QByteArrayView(name)), table->codePage_);
        field.nativeType = DBFGetNativeFieldType(h, i);
        field.type = fieldTypeOf(field.nativeType);
        field.width = width;
        field.decimals = field.type == FieldType::Number ? decimals : 0;
        field.offset = h->panFieldOffset[i];
        // Byte 0 is the deletion flag, so no field may start there. Because every field is shown
        // to lie inside the record, later code can slice and write at its offset without checking
        // again.
        if (width <= 0 || field.offset < 1 || field.offset + width > table->recordLength_) {
            opened.error =
                QStringLiteral("The table's header is damaged (field %1).").arg(field.name);
            return opened;
        }
        table->fields_.append(field);
    }
    // shapelib believes the header's count; appends must follow the last
    // record that is really there.
    table->records_ = check.header.recordsInFile;
    // If the header claims 20 records and 18 are there, the next append becomes record 18 and
    // leaves no gap.
    h->nRecords = int(table->records_);
    if (const auto error = table->scanDeletedRecords()) {
        opened.error = *error;
        return opened;
    }
    const bool hasMemos = std::any_of(table->fields_.begin(), table->fields_.end(),
                                      [](const FieldInfo &f) { return f.nativeType == 'M'; });
    if (hasMemos) {
        const QString memoPath = MemoFile::pathFor(path);
        // Without the memo file the table still opens; its memo fields then read as null.
        table->memo_ = memoPath.isEmpty() ? nullptr : MemoFile::open(memoPath);
        if (!table->memo_)
            opened.notice =
                memoFileMissingText(QFileInfo(path).completeBaseName() + QStringLiteral(".dbt"));
    }
    if (check.header.recordsClaimed > check.header.recordsInFile) {
        opened.warning = QStringLiteral("The header lists %1 records, but the file holds only %2 "
                                        "complete ones; those are shown.")
                             .arg(check.header.recordsClaimed)
                             .arg(check.header.recordsInFile);
    }
    opened.table = std::move(table);
    return opened;
}

DbfTable::~DbfTable()
{
    if (handle_)
        DBFClose(handle_);
}

// Ignores case. The first match wins if names repeat, and -1 means there is none.
int DbfTable::fieldIndex(QStringView name) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> DbfTable::scanDeletedRecords()
{
    // Reading only the flag bytes means reading the file once, in large
    // chunks; the holes of a sparse file hold no flags and are passed over.
    const qint64 chunkRecords = std::max<qint64>(8192, (qint64(1) << 20) / recordLength_);
    QByteArray chunk;
    qint64 first = 0;
    while (first < records_) {
        const qint64 at = headerLength_ + first * recordLength_;
        const qint64 stored = nextStoredByte(reader_, at);
        if (stored > at) {
            // Goes on at the record that holds the next stored byte. If that is still the current
            // record, it is read as usual; skipping only when next is larger also keeps the loop
            // moving forward.
            const qint64 next = (stored - headerLength_) / recordLength_;
            if (next > first) {
                first = next;
                continue;
            }
        }
        const qint64 count = std::min(chunkRecords, records_ - first);
        chunk.resize(count * recordLength_);
        if (!reader_.seek(at) || reader_.read(chunk.data(), chunk.size()) != chunk.size())
            return QStringLiteral("The table could not be read: %1").arg(reader_.errorString());
        const char *flag = chunk.constData();
        for (qint64 i = 0; i < count; ++i, flag += recordLength_) {
            if (*flag == kDeletedFlag)
                deleted_.push_back(first + i);
        }
        first += count;
    }
    return std::nullopt;
}

// With records 2 and 5 deleted, the differences are 2 and 4. Row 2 passes only the first, so lo
// ends at 1 and the row is record 3. The search needs deleted_ in ascending order.
qint64 DbfTable::recordOfRow(qint64 row) const
{
    // deleted_[j] - j counts the live records before deleted_[j]; the row's
    // record is the row plus the deleted records that precede it.
    qint64 lo = 0;
    qint64 hi = qint64(deleted_.size());
    while (lo < hi) {
        const qint64 mid = (lo + hi) / 2;
        if (deleted_[size_t(mid)] - mid <= row)
            lo = mid + 1;
        else
            hi = mid;
    }
    return row + lo;
}

// Returns a view into a cached block, valid only until that block is reloaded. The caller must
// pass a record below records_. An empty view means the read failed.
QByteArrayView DbfTable::rawRecord(qint64 record, QString *error)
{
    const qint64 blockIndex = record / kBlockRecords;
    CachedBlock *slot = nullptr;
    for (CachedBlock &cached : cache_) {
        if (cached.index == blockIndex) {
            slot = &cached;
            break;
        }
    }
    if (!slot) {
        // The block unused for longest gives way; lastUse comes from a counter that rises with
        // each access.
        slot = &*std::min_element(
            cache_.begin(), cache_.end(),
            [](const CachedBlock &a, const CachedBlock &b) { return a.lastUse < b.lastUse; });
        const qint64 first = blockIndex * kBlockRecords;
        const qint64 count = std::min(kBlockRecords, records_ - first);
        // Marked unused before reading, so a failed read cannot leave half-filled bytes under a
        // valid index.
        slot->index = -1;
        slot->bytes.resize(count * recordLength_);
        if (!reader_.seek(headerLength_ + first * recordLength_) ||
            reader_.read(slot->bytes.data(), slot->bytes.size()) != slot->bytes.size()) {
            if (error) {
                *error =
                    QStringLiteral("The table could not be read: %1").arg(reader_.errorString());
            }
            return {};
        }
        slot->index = blockIndex;
    }
    slot->lastUse = ++useClock_;
    return QByteArrayView(slot->bytes)
        .sliced((record % kBlockRecords) * recordLength_, recordLength_);
}

QByteArrayView DbfTable::rawRow(qint64 row, QString *error)
{
    if (row < 0 || row >= rowCount()) {
        if (error)
            *error = QStringLiteral("There is no row %1.").arg(row + 1);
        return {};
    }
    return rawRecord(recordOfRow(row), error);
}

// A bad row, a bad field and a failed read all give the null value, with no reason passed on.
QVariant DbfTable::value(qint64 row, int field)
{
    const QByteArrayView raw = rawRow(row);
    if (raw.isEmpty() || field < 0 || field >= fields_.size())
        return nullValue();
    const FieldInfo &info = fields_[field];
    return decode(field, raw.sliced(info.offset, info.width));
}

QVariant DbfTable::decode(int field, QByteArrayView fieldBytes)
{
    const FieldInfo &info = fields_[field];
    if (info.nativeType != 'M')
        return decodeField(info, fieldBytes, codePage_);
    // A memo field's own bytes only lead to the text in the memo file. An empty text counts as
    // null.
    const QByteArray text = memo_ ? memo_->text(fieldBytes) : QByteArray();
    return text.isEmpty() ? nullValue() : QVariant(decodeCodePage(text, codePage_));
}

void DbfTable::forgetBlock(qint64 record)
{
    for (CachedBlock &cached : cache_) {
        if (cached.index == record / kBlockRecords)
            cached.index = -1;
    }
}

// Success is judged by reading the record back, not by the library's answer alone. On failure the
// text comes from the library, then from the read, then from a general message.
std::optional<QString> DbfTable::writeRecord(qint64 record, const QByteArray &bytes)
{
    ShapelibFiles::clearError();
    const bool written = DBFWriteTuple(handle_, int(record), const_cast<char *>(bytes.data()));
    // Makes shapelib put out the record it holds back and the record count, which the read below
    // depends on.
    DBFUpdateHeader(handle_);
    // The cached block has the old bytes, and after an append it is also too short for the new
    // record.
    forgetBlock(record);
    // Raised before reading back, because rawRecord() sizes the last block by records_.
    if (record >= records_)
        records_ = record + 1;
    QString readError;
    const QByteArrayView back = rawRecord(record, &readError);
    if (written && back == QByteArrayView(bytes))
        return std::nullopt;
    const QString detail = ShapelibFiles::lastError();
    return writeFailure(!detail.isEmpty()      ? detail
                        : !readError.isEmpty() ? readError
                                               : QStringLiteral("it did not reach the file."));
}

std::optional<QString> DbfTable::setValue(qint64 row, int field, const QVariant &value)
{
    if (readOnly_)
        return QStringLiteral("The table is open read-only.");
    if (field < 0 || field >= fields_.size())
        return QStringLiteral("The table has no such field.");
    QString error;
    const QByteArrayView raw = rawRow(row, &error);
    if (raw.isEmpty())
        return error;
    // A copy, since the view points into the cache that writeRecord() is about to drop. Encoding
    // into the copy also leaves the cache untouched when the value is refused.
    QByteArray bytes = raw.toByteArray();
    const FieldInfo &info = fields_[field];
    if (auto refused = encodeField(info, value, codePage_, bytes.data() + info.offset))
        return refused;
    // An unchanged record is not written, so the file stays as it was.
    if (bytes == raw)
        return std::nullopt;
    return writeRecord(recordOfRow(row), bytes);
}

std::optional<QString> DbfTable::appendRow(int field, const QVariant &value)
{
    if (readOnly_)
        return QStringLiteral("The table is open read-only.");
    if (field < 0 || field >= fields_.size())
        return QStringLiteral("The table has no such field.");
    // All spaces: a live flag and blank fields, of which only the given one is filled in.
    QByteArray bytes(recordLength_, ' ');
    const FieldInfo &info = fields_[field];
    if (auto refused = encodeField(info, value, codePage_, bytes.data() + info.offset))
        return refused;
    const qint64 record = records_;
    if (auto failed = writeRecord(record, bytes)) {
        // writeRecord() has already raised records_, so after a failure the library's own count is
        // taken over.
        records_ = handle_->nRecords;
        return failed;
    }
    return std::nullopt;
}

// Only sets the flag; the record keeps its place in the file. The rows after it then move up by
// one.
std::optional<QString> DbfTable::deleteRow(qint64 row)
{
    if (readOnly_)
        return QStringLiteral("The table is open read-only.");
    QString error;
    const QByteArrayView raw = rawRow(row, &error);
    if (raw.isEmpty())
        return error;
    QByteArray bytes = raw.toByteArray();
    bytes[0] = kDeletedFlag;
    // Worked out before deleted_ changes, since the same row number means another record
    // afterwards.
    const qint64 record = recordOfRow(row);
    if (auto failed = writeRecord(record, bytes))
        return failed;
    // Added only once the flag is in the file, and at its sorted place, which recordOfRow() relies
    // on.
    deleted_.insert(std::upper_bound(deleted_.begin(), deleted_.end(), record), record);
    return std::nullopt;
}

} // namespace ledgerly
