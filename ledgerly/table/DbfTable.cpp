// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"

#include "ledgerly/table/CodePageDeclared.h"
#include "ledgerly/table/CodePageFile.h"
#include "ledgerly/table/DbfHeader.h"
#include "ledgerly/table/FieldCodec.h"
#include "ledgerly/table/FieldCodecBinary.h"
#include "ledgerly/table/FileHoles.h"
#include "ledgerly/table/GridMessages.h"
#include "ledgerly/table/MemoFile.h"
#include "ledgerly/table/NullValue.h"
#include "ledgerly/table/ShapelibFiles.h"
#include "ledgerly/table/SharedTableWriter.h"

#include <shapefil.h>

#include <algorithm>

namespace ledgerly {

using platform::Expected;
using platform::Result;

namespace {

// Opens a dBASE table, serves its rows and fields as values, and changes, appends or deletes
// records. DbfTable::open() must run its steps in order, because each uses what the one before
// stored: the file, the header's lengths, the fields, the first deletion flags, the code page, the
// memo file and last the writer. Reads turn a row into a record number by skipping deleted
// records, then take the record's bytes from the flag chunk, a cached block or the file. Changes
// go through the writer, and the copies held here are mended or dropped afterwards.
constexpr char kDeletedFlag = '*';
// The header length is a 16-bit number, at most 65535, so this many bytes take in the longest
// header.
constexpr qint64 kLargestHeader = 65536;
constexpr qint64 kCodePageSample = 512; // records whose text tells UTF-8 from other pages
constexpr qint64 kLargestKeptChunk = qint64(4) << 20; // a wider table's chunk is not kept

// Joins messages with a line break between them and none at either end, so several steps can add
// to the same notice or warning.
void addLine(QString &to, const QString &line)
{
    if (!to.isEmpty())
        to += QStringLiteral("\r\n");
    to += line;
}

} // namespace

DbfTable::DbfTable() = default;

// A failure in opening the file, reading its header, fields or first flags ends here with error
// set and no table. Anything less, such as a wrong record count, an unknown code page or a missing
// memo file, goes into warning or notice and the table still opens.
DbfTable::Opened DbfTable::open(const QString &path, bool readOnly)
{
    Opened opened;
    std::unique_ptr<DbfTable> table(new DbfTable);
    table->path_ = path;
    if (const Result file = table->openFile(readOnly); file.failed()) {
        opened.error = file.text();
        return opened;
    }
    const Expected<DbfHeader> read = table->readHeader();
    if (read.failed()) {
        opened.error = read.text();
        return opened;
    }
    const DbfHeader &header = read.value();
    if (const Result fields = table->readFields(header, opened.notice); fields.failed()) {
        opened.error = fields.text();
        return opened;
    }
    // Appends follow the last record that is really there, whatever the
    // header claims.
    table->records_ = header.recordsInFile;
    // The first rows' flags now, the rest when a question needs them: the
    // first screen never waits for the whole file.
    if (table->records_ > 0) {
        if (const Result flags = table->readMoreFlags(); flags.failed()) {
            opened.error = flags.text();
            return opened;
        }
    }
    // Comes after the fields and the first flags, because the sample is cut up by fields_ and
    // bounded by records_. A declared page is left alone, whatever the text looks like.
    if (table->codePage_ == CodePage::Undeclared && table->textLooksLikeUtf8())
        table->codePage_ = CodePage::Utf8;
    table->openMemo(header.version, opened.notice);
    // With 100 records claimed and 80 complete ones in the file, recordsInFile is 80 and the first
    // message is given. With 100 claimed and 120 complete, recordsInFile stays 100 and the second
    // is given.
    if (header.recordsClaimed > header.recordsInFile) {
        addLine(opened.warning, QStringLiteral("The header lists %1 records, but the file holds "
                                               "only %2 complete ones; those are shown.")
                                    .arg(header.recordsClaimed)
                                    .arg(header.recordsInFile));
    } else if (header.wholeRecords > header.recordsClaimed) {
        addLine(opened.warning, QStringLiteral("The header lists %1 records, but the file holds "
                                               "%2 complete ones; the %1 listed are shown, and "
                                               "no record can be added.")
                                    .arg(header.recordsClaimed)
                                    .arg(header.wholeRecords));
    }
    if (header.recordsStart != header.headerLength) {
        // Writing would put values where the header says they are, one byte
        // off from where they are.
        table->readOnly_ = true;
        addLine(opened.warning, QStringLiteral("The header gives a header length of %1 bytes, but "
                                               "its list of fields ends with a line end that "
                                               "takes one byte more; the records are read from "
                                               "byte %2, and the table is not changed.")
                                    .arg(header.headerLength)
                                    .arg(header.recordsStart));
    } else if (table->readOnly_ && !readOnly) {
        // Tells a caller who asked for a writable table that it got a read-only one; a caller who
        // asked for read-only is told nothing.
        addLine(opened.notice, readOnlyTableText());
    }
    // The writer gets the header's own length, while reads here use headerLength_, which may be
    // one byte more. The two differ only in a table made read-only above, where setValue(),
    // appendRow() and deleteRow() refuse before they reach the writer.
    table->writer_ = std::make_unique<SharedTableWriter>(*table->file_, header.headerLength,
                                                         table->recordLength_);
    table->writer_->setLockWait(table->lockWait_);
    opened.table = std::move(table);
    return opened;
}

Result DbfTable::openFile(bool readOnly)
{
    readOnly_ = readOnly;
    if (!readOnly) {
        // Why the file would not open for writing is not kept: the table falls back to read-only,
        // and an error is reported only if that fails too.
        Expected<std::unique_ptr<TableFile>> file = TableFile::open(path_, true);
        readOnly_ = file.failed();
        if (!file.failed())
            file_ = std::move(file).value();
    }
    // file_ is still empty here in two cases: read-only was asked for, or opening for writing
    // failed.
    if (!file_) {
        Expected<std::unique_ptr<TableFile>> file = TableFile::open(path_, false);
        if (file.failed())
            return file.result();
        file_ = std::move(file).value();
    }
    // Taken before reading, so a change made while the table is read shows.
    readStamp_ = file_->stamp();
    return {};
}

Expected<DbfHeader> DbfTable::readHeader()
{
    const Expected<qint64> size = file_->size();
    if (size.failed())
        return size.result();
    QByteArray head(std::min(size.value(), kLargestHeader), '\0');
    const Expected<qint64> got = file_->readSome(0, head.data(), head.size());
    if (got.failed())
        return got.result();
    // A short read leaves zeros at the end of the buffer; they are cut off so that the check does
    // not take them for header bytes.
    head.truncate(got.value());
    Expected<DbfHeader> header = checkDbfHeader(head, size.value());
    if (!header.failed()) {
        // This is where record 0 starts, not the length the header states. With one field the end
        // mark is at byte 64 and the stated length is 65; if a line feed follows at 65, the
        // records start at 66. Record n is read from headerLength_ + n * recordLength_.
        headerLength_ = header.value().recordsStart;
        recordLength_ = header.value().recordLength;
    }
    return header;
}

Result DbfTable::readFields(const DbfHeader &header, QString &notice)
{
    // shapelib reads the field list; the records are read and written here.
    DBFHandle h = nullptr;
    {
        ShapelibFiles files(path_);
        // Cleared first, so that the text fetched after a failed open belongs to this open and not
        // to an earlier one.
        ShapelibFiles::clearError();
        h = DBFOpenLL("table.dbf", "rb", files.hooks());
    }
    if (!h) {
        const QString detail = ShapelibFiles::lastError();
        return Result::failure(
            detail.isEmpty() ? QStringLiteral("The table's header is damaged.")
                             : QStringLiteral("The table's header is damaged (%1).").arg(detail));
    }
    const std::unique_ptr<DBFInfo, void (*)(DBFHandle)> closer(h, DBFClose);
    // shapelib reads descriptors up to the header length; a list that ends
    // in a line feed ends there all the same.
    const int fieldCount = std::min(DBFGetFieldCount(h), header.fields);
    // shapelib and checkDbfHeader() must agree on the layout, since offsets from the one are
    // applied to records cut by the lengths of the other. The header length is compared with the
    // stated one, because headerLength_ may be a byte larger.
    if (fieldCount <= 0 || h->nRecordLength != recordLength_ ||
        h->nHeaderLength != header.headerLength)
        return Result::failure(QStringLiteral("The table's header is damaged."));
    // Must come before the loop, which decodes the field names with codePage_.
    readCodePage(header, notice);
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        FieldInfo field;
        field.name = decodeCodePage(trimmedText(QByteArrayView(name)), codePage_);
        field.nativeType = DBFGetNativeFieldType(h, i);
        field.type = fieldTypeOf(field.nativeType, width);
        field.width = width;
        field.decimals = field.type == FieldType::Number ? decimals : 0;
        // Counted from the start of the record, whose byte 0 is the deletion flag, so the first
        // field is at offset 1.
        field.offset = h->panFieldOffset[i];
        // One field of a type that cannot be read refuses the whole table, not just that column.
        if (!isReadableFieldType(field.nativeType))
            return Result::failure(unreadableFieldTypeText(field.name, field.nativeType));
        const int binaryWidth = binaryWidthOf(field.nativeType);
        // Later code slices records by offset and width without checking again, so the bounds are
        // settled here. In a record of 11 bytes a field at offset 1 may be 10 wide (1 + 10 = 11)
        // but not 11. A binary type must also have exactly its own width.
        if (width <= 0 || field.offset < 1 || field.offset + width > recordLength_ ||
            (binaryWidth && width != binaryWidth))
            return Result::failure(
                QStringLiteral("The table's header is damaged (field %1).").arg(field.name));
        fields_.append(field);
    }
    return {};
}

// The language driver byte in the header wins; the .cpg file is looked at only when that byte
// declares no page. A .cpg text that names no known page becomes a notice and leaves the page
// undeclared.
void DbfTable::readCodePage(const DbfHeader &header, QString &notice)
{
    const std::optional<CodePage> declared = codePageOfLanguageDriver(header.languageDriver);
    codePage_ = declared.value_or(CodePage::Undeclared);
    if (!declared) {
        const CodePageFile cpg = readCodePageFile(path_);
        if (cpg.codePage)
            codePage_ = *cpg.codePage;
        else if (!cpg.name.isEmpty())
            addLine(notice, unknownCodePageFileText(cpg.fileName, cpg.name));
    }
    if (!canConvert(codePage_))
        addLine(notice, unconvertibleCodePageText(codePage_.number));
}

void DbfTable::openMemo(int version, QString &notice)
{
    const bool hasMemos = std::any_of(fields_.begin(), fields_.end(),
                                      [](const FieldInfo &f) { return f.nativeType == 'M'; });
    if (!hasMemos)
        return;
    const MemoFile::Kind kind = MemoFile::kindForVersion(quint8(version));
    const QString memoPath = MemoFile::pathFor(path_, kind);
    // A table without its memo file still opens: memo_ stays null, decode() then gives null for
    // memo fields and memoStart() gives no bytes.
    memo_ = memoPath.isEmpty() ? nullptr : MemoFile::open(memoPath, kind);
    if (!memo_)
        addLine(notice, memoFileMissingText(MemoFile::fileNameFor(path_, kind)));
}

DbfTable::~DbfTable() = default;

bool DbfTable::fileChangedSinceRead() const
{
    return !file_->isStillAtItsPath() || file_->stamp() != readStamp_;
}

bool DbfTable::fileReplaced() const
{
    return !file_->isStillAtItsPath();
}

// Needs the writer, so it may be called only on a table that open() has finished. The wait is kept
// as well because open() hands lockWait_ to the writer it makes.
void DbfTable::setLockWait(std::chrono::milliseconds wait)
{
    lockWait_ = wait;
    writer_->setLockWait(wait);
}

// Letter case is ignored, and where two fields share a name the first one is found.
int DbfTable::fieldIndex(QStringView name) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A table that declares no code page is taken as UTF-8 when the text of its
// first records goes beyond ASCII and all of it is valid UTF-8.
bool DbfTable::textLooksLikeUtf8()
{
    bool beyondAscii = false;
    // Goes by record number, not by row, so the text of deleted records counts as well.
    for (qint64 record = 0; record < std::min(records_, kCodePageSample); ++record) {
        const Expected<QByteArrayView> bytes = rawRecord(record);
        if (bytes.failed())
            return false;
        for (const FieldInfo &field : fields_) {
            if (field.nativeType != 'C')
                continue;
            const QByteArrayView text = bytes.value().sliced(field.offset, field.width);
            if (std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                continue;
            // One text that is not valid UTF-8 settles it. The letter é is C3 A9 in UTF-8 and
            // passes; in page 1252 it is the single byte E9, which cannot stand before a space or
            // at the end of the text.
            if (!trimmedText(text).isValidUtf8())
                return false;
            beyondAscii = true;
        }
    }
    // Pure ASCII proves nothing about the page, so it gives false and the page stays undeclared.
    return beyondAscii;
}

// One call moves flagsRead_ forward by a chunk, or past a hole, and adds the deleted records it
// finds to deleted_. Because records are taken in file order, deleted_ stays sorted, which
// recordOfRow() depends on.
Result DbfTable::readMoreFlags()
{
    // Reading only the flag bytes means reading the file in large chunks; the
    // holes of a sparse file hold no flags and are passed over.
    const qint64 chunkRecords = std::max<qint64>(8192, (qint64(1) << 20) / recordLength_);
    const Expected<qint64> fileSize = file_->size();
    qint64 first = flagsRead_;
    const qint64 at = headerLength_ + first * recordLength_;
    if (!fileSize.failed()) {
        const qint64 stored = nextStoredByte(file_->descriptor(), at, fileSize.value());
        // Rounds down to the record that holds the next stored byte, so a record partly in the
        // hole is still read. With records of 10 bytes from byte 65 and data from byte 4096, (4096
        // - 65) / 10 = 403, and the flags continue at record 403.
        const qint64 next = stored > at ? (stored - headerLength_) / recordLength_ : first;
        if (next > first) {
            // Capped, since the next stored byte may lie beyond the last record. Nothing is read
            // in this call; hasRowReading() calls again if it still needs more.
            flagsRead_ = std::min(next, records_);
            return {};
        }
    }
    const qint64 count = std::min(chunkRecords, records_ - first);
    // Kept for rawRecord(): a walk over the rows reads these records next.
    QByteArray &chunk = flagChunk_;
    // Marked as empty before the buffer is reused; otherwise a failed read would leave rawRecord()
    // serving wrong bytes under the old record numbers.
    flagChunkFirst_ = -1;
    chunk.resize(count * recordLength_);
    const Result read =
        fileSize.failed() ? fileSize.result() : file_->readExactly(at, chunk.data(), chunk.size());
    if (read.failed()) {
        // Rows past this point are taken as live; reading them says why not.
        flagsFailed_ = true;
        return Result::failure(QStringLiteral("The table could not be read: %1").arg(read.text()));
    }
    for (qint64 i = 0; i < count; ++i) {
        if (chunk[i * recordLength_] == kDeletedFlag)
            deleted_.push_back(first + i);
    }
    flagsRead_ = first + count;
    if (chunk.size() <= kLargestKeptChunk)
        flagChunkFirst_ = first;
    else
        chunk = QByteArray();
    return {};
}

// flagsRead_ less the deleted records is the number of live rows known so far, and reading stops
// once that exceeds row. With 8192 flags read and 200 of them deleted, rows 0 to 7991 are known,
// so row 8000 needs another chunk.
bool DbfTable::hasRowReading(qint64 row)
{
    // A failure sets flagsFailed_: the rows not yet read count as live, and
    // reading one says why it cannot be.
    while (!flagsFailed_ && flagsRead_ < records_ && flagsRead_ - qint64(deleted_.size()) <= row) {
        if (readMoreFlags().failed())
            break;
    }
    return row >= 0 && row < rowCountSoFar();
}

qint64 DbfTable::rowCount()
{
    // There can be no more live rows than records, so asking for row records_ makes the loop run
    // through all the flags, unless a read fails.
    hasRow(records_);
    return rowCountSoFar();
}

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

// Tries the flag chunk, then the cached blocks, then the file. The view points into those buffers,
// so a later read or write may change what it shows; a caller that needs the bytes for longer must
// copy them, as setValue() does.
Expected<QByteArrayView> DbfTable::rawRecord(qint64 record)
{
    const qint64 inChunk = (record - flagChunkFirst_) * recordLength_;
    if (flagChunkFirst_ >= 0 && inChunk >= 0 && inChunk < flagChunk_.size())
        return QByteArrayView(flagChunk_).sliced(inChunk, recordLength_);
    const qint64 blockIndex = record / kBlockRecords;
    CachedBlock *slot = nullptr;
    for (CachedBlock &cached : cache_) {
        if (cached.index == blockIndex) {
            slot = &cached;
            break;
        }
    }
    if (!slot) {
        // The block used longest ago makes room; useClock_ rises with each use, so the smallest
        // lastUse is the oldest.
        slot = &*std::min_element(
            cache_.begin(), cache_.end(),
            [](const CachedBlock &a, const CachedBlock &b) { return a.lastUse < b.lastUse; });
        const qint64 first = blockIndex * kBlockRecords;
        // The last block is shorter when records_ is no multiple of kBlockRecords.
        const qint64 count = std::min(kBlockRecords, records_ - first);
        // The slot belongs to no block until the read succeeds, so a failure cannot leave
        // half-read bytes to be found as a valid block.
        slot->index = -1;
        slot->bytes.resize(count * recordLength_);
        const Result read = file_->readExactly(headerLength_ + first * recordLength_,
                                               slot->bytes.data(), slot->bytes.size());
        if (read.failed())
            return Result::failure(
                QStringLiteral("The table could not be read: %1").arg(read.text()));
        slot->index = blockIndex;
    }
    slot->lastUse = ++useClock_;
    return QByteArrayView(slot->bytes)
        .sliced((record % kBlockRecords) * recordLength_, recordLength_);
}

Expected<QByteArrayView> DbfTable::rawRow(qint64 row)
{
    if (!hasRow(row))
        return Result::failure(QStringLiteral("There is no row %1.").arg(row + 1));
    return rawRecord(recordOfRow(row));
}

QVariant DbfTable::value(qint64 row, int field)
{
    const Expected<QByteArrayView> raw = rawRow(row);
    // A missing row, a failed read and a missing field all look like a null value here; rawRow()
    // is the call that says what went wrong.
    if (raw.failed() || field < 0 || field >= fields_.size())
        return nullValue();
    const FieldInfo &info = fields_[field];
    return decode(field, raw.value().sliced(info.offset, info.width));
}

QVariant DbfTable::decode(int field, QByteArrayView fieldBytes)
{
    const FieldInfo &info = fields_[field];
    if (info.nativeType != 'M')
        return decodeField(info, fieldBytes, codePage_);
    // A memo field's bytes in the record only lead to its text, which memo_ fetches from the other
    // file. An empty text and a missing memo file both give null.
    const QByteArray text = memo_ ? memo_->text(fieldBytes) : QByteArray();
    return text.isEmpty() ? nullValue() : QVariant(decodeCodePage(text, codePage_));
}

// The bytes come as the memo file holds them, not converted from the table's code page.
QByteArray DbfTable::memoStart(QByteArrayView fieldBytes, qint64 limit)
{
    return memo_ ? memo_->text(fieldBytes, limit) : QByteArray();
}

// Drops the copies that cover this record, so that its next reading goes to the file.
void DbfTable::forgetBlock(qint64 record)
{
    if (flagChunkFirst_ >= 0 && record >= flagChunkFirst_ &&
        (record - flagChunkFirst_) * recordLength_ < flagChunk_.size())
        flagChunkFirst_ = -1;
    for (CachedBlock &cached : cache_) {
        if (cached.index == record / kBlockRecords)
            cached.index = -1;
    }
}

// The record as the file now holds it, a peer's changes to other fields
// included, replaces the cached copy.
void DbfTable::keepWritten(qint64 record, const QByteArray &bytes)
{
    // The record may be in both the flag chunk and a block. rawRecord() asks the chunk first but
    // falls back to the block once the chunk has moved on, so both are brought up to date.
    const qint64 inChunk = (record - flagChunkFirst_) * recordLength_;
    if (flagChunkFirst_ >= 0 && inChunk >= 0 && inChunk + recordLength_ <= flagChunk_.size())
        std::copy(bytes.begin(), bytes.end(), flagChunk_.begin() + inChunk);
    for (CachedBlock &cached : cache_) {
        const qint64 at = (record % kBlockRecords) * recordLength_;
        if (cached.index == record / kBlockRecords && at + recordLength_ <= cached.bytes.size())
            std::copy(bytes.begin(), bytes.end(), cached.bytes.begin() + at);
    }
}

Result DbfTable::setValue(qint64 row, int field, const QVariant &value)
{
    if (readOnly_)
        return Result::failure(QStringLiteral("The table is open read-only."));
    if (field < 0 || field >= fields_.size())
        return Result::failure(QStringLiteral("The table has no such field."));
    const Expected<QByteArrayView> raw = rawRow(row);
    if (raw.failed())
        return raw.result();
    // A real copy, since the view points into a cache. It goes to the writer as the record the
    // caller was looking at, beside the new bytes of the one field.
    const QByteArray shown = raw.value().toByteArray();
    QByteArray bytes = shown;
    const FieldInfo &info = fields_[field];
    if (const Result encoded = encodeField(info, value, codePage_, bytes.data() + info.offset);
        encoded.failed())
        return encoded;
    // A value that encodes to the same bytes is no change, and the file is left untouched.
    if (bytes == shown)
        return {};
    const qint64 record = recordOfRow(row);
    const SharedTableWriter::Outcome outcome =
        writer_->changeField(record, records_, shown, info.offset,
                             QByteArrayView(bytes).sliced(info.offset, info.width), info.name);
    // Set before the refusal is looked at, so a refused change still records that the table is out
    // of date; once true, it stays true through later changes.
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused.failed())
        return outcome.refused;
    keepWritten(record, outcome.bytes);
    return {};
}

Result DbfTable::appendRow(int field, const QVariant &value)
{
    if (readOnly_)
        return Result::failure(QStringLiteral("The table is open read-only."));
    if (field < 0 || field >= fields_.size())
        return Result::failure(QStringLiteral("The table has no such field."));
    // Blanks serve twice: byte 0 becomes the flag of a live record, and the text fields start out
    // empty.
    QByteArray bytes(recordLength_, ' ');
    // Blank binary fields hold zeros: other programs read blanks there as numbers.
    // The fields the table keeps itself (+, @) refuse and stay blanks.
    for (const FieldInfo &other : fields_) {
        if (isBinaryFieldType(other.type))
            (void)encodeField(other, QVariant(), codePage_, bytes.data() + other.offset);
    }
    const FieldInfo &info = fields_[field];
    if (const Result encoded = encodeField(info, value, codePage_, bytes.data() + info.offset);
        encoded.failed())
        return encoded;
    const SharedTableWriter::Outcome outcome = writer_->append(records_, bytes);
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused.failed())
        return outcome.refused;
    forgetBlock(outcome.record);
    // Records other programs added before this one are counted as live until
    // the table is read again.
    records_ = outcome.recordsNow;
    return {};
}

Result DbfTable::deleteRow(qint64 row)
{
    if (readOnly_)
        return Result::failure(QStringLiteral("The table is open read-only."));
    const Expected<QByteArrayView> raw = rawRow(row);
    if (raw.failed())
        return raw.result();
    const qint64 record = recordOfRow(row);
    const SharedTableWriter::Outcome outcome =
        writer_->markDeleted(record, records_, raw.value().toByteArray());
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused.failed())
        return outcome.refused;
    keepWritten(record, outcome.bytes);
    // Put in at its sorted place, as the search in recordOfRow() needs: with 2 and 7 deleted,
    // record 4 goes between them. The rows after it move up by one, so row numbers a caller holds
    // from before no longer fit.
    deleted_.insert(std::upper_bound(deleted_.begin(), deleted_.end(), record), record);
    return {};
}

} // namespace ledgerly
