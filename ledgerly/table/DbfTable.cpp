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

namespace {

constexpr char kDeletedFlag = '*';
constexpr qint64 kLargestHeader = 65536;
constexpr qint64 kCodePageSample = 512; // records whose text tells UTF-8 from other pages
constexpr qint64 kLargestKeptChunk = qint64(4) << 20; // a wider table's chunk is not kept

void addLine(QString &to, const QString &line)
{
    if (!to.isEmpty())
        to += QStringLiteral("\r\n");
    to += line;
}

} // namespace

DbfTable::DbfTable() = default;

DbfTable::Opened DbfTable::open(const QString &path, bool readOnly)
{
    Opened opened;
    const bool askedReadOnly = readOnly;
    std::unique_ptr<DbfTable> table(new DbfTable);
    table->path_ = path;
    QString error;
    if (!readOnly) {
        table->file_ = TableFile::open(path, true, &error);
        readOnly = !table->file_;
    }
    if (!table->file_)
        table->file_ = TableFile::open(path, false, &error);
    if (!table->file_) {
        opened.error = error;
        return opened;
    }
    table->readOnly_ = readOnly;
    // Taken before reading, so a change made while the table is read shows.
    table->readStamp_ = table->file_->stamp();
    const qint64 fileSize = table->file_->size(&error);
    if (fileSize < 0) {
        opened.error = error;
        return opened;
    }
    QByteArray head(std::min(fileSize, kLargestHeader), '\0');
    const qint64 got = table->file_->readSome(0, head.data(), head.size(), &error);
    if (got < 0) {
        opened.error = error;
        return opened;
    }
    head.truncate(got);
    const DbfHeaderCheck check = checkDbfHeader(head, fileSize);
    if (!check.problem.isEmpty()) {
        opened.error = check.problem;
        return opened;
    }

    // shapelib reads the field list; the records are read and written here.
    DBFHandle h = nullptr;
    {
        ShapelibFiles files(path);
        ShapelibFiles::clearError();
        h = DBFOpenLL("table.dbf", "rb", files.hooks());
    }
    if (!h) {
        const QString detail = ShapelibFiles::lastError();
        opened.error = detail.isEmpty()
                           ? QStringLiteral("The table's header is damaged.")
                           : QStringLiteral("The table's header is damaged (%1).").arg(detail);
        return opened;
    }
    const std::unique_ptr<DBFInfo, void (*)(DBFHandle)> closer(h, DBFClose);
    table->headerLength_ = check.header.recordsStart;
    table->recordLength_ = check.header.recordLength;
    // shapelib reads descriptors up to the header length; a list that ends
    // in a line feed ends there all the same.
    const int fieldCount = std::min(DBFGetFieldCount(h), check.header.fields);
    if (fieldCount <= 0 || h->nRecordLength != table->recordLength_ ||
        h->nHeaderLength != check.header.headerLength) {
        opened.error = QStringLiteral("The table's header is damaged.");
        return opened;
    }
    const std::optional<CodePage> declared = codePageOfLanguageDriver(check.header.languageDriver);
    table->codePage_ = declared.value_or(CodePage::Undeclared);
    if (!declared) {
        const CodePageFile cpg = readCodePageFile(path);
        if (cpg.codePage)
            table->codePage_ = *cpg.codePage;
        else if (!cpg.name.isEmpty())
            addLine(opened.notice, unknownCodePageFileText(cpg.fileName, cpg.name));
    }
    if (!canConvert(table->codePage_))
        addLine(opened.notice, unconvertibleCodePageText(table->codePage_.number));
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h, i, name, &width, &decimals);
        FieldInfo field;
        field.name = decodeCodePage(trimmedText(QByteArrayView(name)), table->codePage_);
        field.nativeType = DBFGetNativeFieldType(h, i);
        field.type = fieldTypeOf(field.nativeType, width);
        field.width = width;
        field.decimals = field.type == FieldType::Number ? decimals : 0;
        field.offset = h->panFieldOffset[i];
        if (!isReadableFieldType(field.nativeType)) {
            opened.error = unreadableFieldTypeText(field.name, field.nativeType);
            return opened;
        }
        const int binaryWidth = binaryWidthOf(field.nativeType);
        if (width <= 0 || field.offset < 1 || field.offset + width > table->recordLength_ ||
            (binaryWidth && width != binaryWidth)) {
            opened.error =
                QStringLiteral("The table's header is damaged (field %1).").arg(field.name);
            return opened;
        }
        table->fields_.append(field);
    }
    // Appends follow the last record that is really there, whatever the
    // header claims.
    table->records_ = check.header.recordsInFile;
    // The first rows' flags now, the rest when a question needs them: the
    // first screen never waits for the whole file.
    QString flagsError;
    if (table->records_ > 0 && !table->readMoreFlags(&flagsError)) {
        opened.error = flagsError;
        return opened;
    }
    if (table->codePage_ == CodePage::Undeclared && table->textLooksLikeUtf8())
        table->codePage_ = CodePage::Utf8;
    const bool hasMemos = std::any_of(table->fields_.begin(), table->fields_.end(),
                                      [](const FieldInfo &f) { return f.nativeType == 'M'; });
    if (hasMemos) {
        const MemoFile::Kind kind = MemoFile::kindForVersion(quint8(head[0]));
        const QString memoPath = MemoFile::pathFor(path, kind);
        table->memo_ = memoPath.isEmpty() ? nullptr : MemoFile::open(memoPath, kind);
        if (!table->memo_)
            addLine(opened.notice, memoFileMissingText(MemoFile::fileNameFor(path, kind)));
    }
    const DbfHeader &header = check.header;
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
    } else if (table->readOnly_ && !askedReadOnly) {
        addLine(opened.notice, readOnlyTableText());
    }
    table->writer_ = std::make_unique<SharedTableWriter>(*table->file_, header.headerLength,
                                                         table->recordLength_);
    table->writer_->setLockWait(table->lockWait_);
    opened.table = std::move(table);
    return opened;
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

void DbfTable::setLockWait(std::chrono::milliseconds wait)
{
    lockWait_ = wait;
    writer_->setLockWait(wait);
}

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
    for (qint64 record = 0; record < std::min(records_, kCodePageSample); ++record) {
        const QByteArrayView bytes = rawRecord(record, nullptr);
        if (bytes.isEmpty())
            return false;
        for (const FieldInfo &field : fields_) {
            if (field.nativeType != 'C')
                continue;
            const QByteArrayView text = bytes.sliced(field.offset, field.width);
            if (std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                continue;
            if (!trimmedText(text).isValidUtf8())
                return false;
            beyondAscii = true;
        }
    }
    return beyondAscii;
}

bool DbfTable::readMoreFlags(QString *error)
{
    // Reading only the flag bytes means reading the file in large chunks; the
    // holes of a sparse file hold no flags and are passed over.
    const qint64 chunkRecords = std::max<qint64>(8192, (qint64(1) << 20) / recordLength_);
    QString readError;
    const qint64 fileSize = file_->size(&readError);
    qint64 first = flagsRead_;
    const qint64 at = headerLength_ + first * recordLength_;
    if (fileSize >= 0) {
        const qint64 stored = nextStoredByte(file_->descriptor(), at, fileSize);
        const qint64 next = stored > at ? (stored - headerLength_) / recordLength_ : first;
        if (next > first) {
            flagsRead_ = std::min(next, records_);
            return true;
        }
    }
    const qint64 count = std::min(chunkRecords, records_ - first);
    // Kept for rawRecord(): a walk over the rows reads these records next.
    QByteArray &chunk = flagChunk_;
    flagChunkFirst_ = -1;
    chunk.resize(count * recordLength_);
    if (fileSize < 0 || !file_->readExactly(at, chunk.data(), chunk.size(), &readError)) {
        // Rows past this point are taken as live; reading them says why not.
        flagsFailed_ = true;
        if (error)
            *error = QStringLiteral("The table could not be read: %1").arg(readError);
        return false;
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
    return true;
}

bool DbfTable::hasRowReading(qint64 row)
{
    while (!flagsFailed_ && flagsRead_ < records_ && flagsRead_ - qint64(deleted_.size()) <= row)
        readMoreFlags(nullptr);
    return row >= 0 && row < rowCountSoFar();
}

qint64 DbfTable::rowCount()
{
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

QByteArrayView DbfTable::rawRecord(qint64 record, QString *error)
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
        slot = &*std::min_element(
            cache_.begin(), cache_.end(),
            [](const CachedBlock &a, const CachedBlock &b) { return a.lastUse < b.lastUse; });
        const qint64 first = blockIndex * kBlockRecords;
        const qint64 count = std::min(kBlockRecords, records_ - first);
        slot->index = -1;
        slot->bytes.resize(count * recordLength_);
        QString readError;
        if (!file_->readExactly(headerLength_ + first * recordLength_, slot->bytes.data(),
                                slot->bytes.size(), &readError)) {
            if (error)
                *error = QStringLiteral("The table could not be read: %1").arg(readError);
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
    if (!hasRow(row)) {
        if (error)
            *error = QStringLiteral("There is no row %1.").arg(row + 1);
        return {};
    }
    return rawRecord(recordOfRow(row), error);
}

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
    const QByteArray text = memo_ ? memo_->text(fieldBytes) : QByteArray();
    return text.isEmpty() ? nullValue() : QVariant(decodeCodePage(text, codePage_));
}

QByteArray DbfTable::memoStart(QByteArrayView fieldBytes, qint64 limit)
{
    return memo_ ? memo_->text(fieldBytes, limit) : QByteArray();
}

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
    const qint64 inChunk = (record - flagChunkFirst_) * recordLength_;
    if (flagChunkFirst_ >= 0 && inChunk >= 0 && inChunk + recordLength_ <= flagChunk_.size())
        std::copy(bytes.begin(), bytes.end(), flagChunk_.begin() + inChunk);
    for (CachedBlock &cached : cache_) {
        const qint64 at = (record % kBlockRecords) * recordLength_;
        if (cached.index == record / kBlockRecords && at + recordLength_ <= cached.bytes.size())
            std::copy(bytes.begin(), bytes.end(), cached.bytes.begin() + at);
    }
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
    const QByteArray shown = raw.toByteArray();
    QByteArray bytes = shown;
    const FieldInfo &info = fields_[field];
    if (auto refused = encodeField(info, value, codePage_, bytes.data() + info.offset))
        return refused;
    if (bytes == shown)
        return std::nullopt;
    const qint64 record = recordOfRow(row);
    const SharedTableWriter::Outcome outcome =
        writer_->changeField(record, records_, shown, info.offset,
                             QByteArrayView(bytes).sliced(info.offset, info.width), info.name);
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused)
        return outcome.refused;
    keepWritten(record, outcome.bytes);
    return std::nullopt;
}

std::optional<QString> DbfTable::appendRow(int field, const QVariant &value)
{
    if (readOnly_)
        return QStringLiteral("The table is open read-only.");
    if (field < 0 || field >= fields_.size())
        return QStringLiteral("The table has no such field.");
    QByteArray bytes(recordLength_, ' ');
    // Blank binary fields hold zeros: other programs read blanks there as numbers.
    for (const FieldInfo &other : fields_) {
        if (isBinaryFieldType(other.type))
            encodeField(other, QVariant(), codePage_, bytes.data() + other.offset);
    }
    const FieldInfo &info = fields_[field];
    if (auto refused = encodeField(info, value, codePage_, bytes.data() + info.offset))
        return refused;
    const SharedTableWriter::Outcome outcome = writer_->append(records_, bytes);
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused)
        return outcome.refused;
    forgetBlock(outcome.record);
    // Records other programs added before this one are counted as live until
    // the table is read again.
    records_ = outcome.recordsNow;
    return std::nullopt;
}

std::optional<QString> DbfTable::deleteRow(qint64 row)
{
    if (readOnly_)
        return QStringLiteral("The table is open read-only.");
    QString error;
    const QByteArrayView raw = rawRow(row, &error);
    if (raw.isEmpty())
        return error;
    const qint64 record = recordOfRow(row);
    const SharedTableWriter::Outcome outcome =
        writer_->markDeleted(record, records_, raw.toByteArray());
    outdated_ = outdated_ || outcome.outdated;
    if (outcome.refused)
        return outcome.refused;
    keepWritten(record, outcome.bytes);
    deleted_.insert(std::upper_bound(deleted_.begin(), deleted_.end(), record), record);
    return std::nullopt;
}

} // namespace ledgerly
