// SPDX-License-Identifier: MIT
#include "ledgerly/table/SharedTableWriter.h"

#include "ledgerly/table/ReversibleWrites.h"
#include "ledgerly/table/TableFile.h"
#include "platform/core/FileLock.h"

#include <QDate>

#include <algorithm>

namespace ledgerly {

namespace {

using platform::Expected;
using platform::FileLock;
using platform::Result;

// Changes one record or adds one while other programs may do the same. changeField() and
// markDeleted() each give changeRecord() a function that checks and edits the record's bytes;
// append() works on its own. Both paths lock first, then let readFileNow() check the file against
// the layout known here, and write through ReversibleWrites so that a failed write can be undone.
// The locks must be held from that reading to the last write, or the checks would prove nothing.
constexpr int kFixedHeader = 32;
constexpr char kDeletedFlag = '*';
constexpr char kEndOfFile = 0x1A;
constexpr qint64 kMostRecords = 0xFFFFFFFF; // the header counts records in 32 bits

int uint16At(const char *bytes)
{
    // The casts keep a byte above 0x7F from turning negative: 0x41 0x01 gives 0x0141, which is
    // 321.
    return static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
}

qint64 uint32At(const char *bytes)
{
    // Widened to 64 bits before the shift, so a count of 2^31 or more stays positive.
    return qint64(uint16At(bytes)) | (qint64(uint16At(bytes + 2)) << 16);
}

Result writeFailure(const QString &detail)
{
    return Result::failure(
        QStringLiteral("The change could not be written to the table: %1").arg(detail));
}

Result outdatedRefusal(const QString &what)
{
    return Result::failure(what + QStringLiteral(" The change was not written; the grid now shows "
                                                 "the table as the file holds it."));
}

Result lockRefusal(const FileLock &lock)
{
    // An empty Result means the lock is held. A busy lock is worth another try by the user; any
    // other failure is reported with its reason.
    if (lock.held())
        return {};
    if (lock.busy())
        return Result::failure(
            QStringLiteral("Another program is changing the table at this moment. The change "
                           "was not written; try it again in a moment."));
    return writeFailure(QStringLiteral("the table could not be locked (%1).").arg(lock.error()));
}

QString changedRecord()
{
    return QStringLiteral("Another program has changed this record since it was shown.");
}

// Writes the bytes and waits until they are on the disk.
Result writeSynced(ReversibleWrites &writes, qint64 offset, QByteArrayView bytes)
{
    if (const Result written = writes.write(offset, bytes); written.failed())
        return written;
    return writes.sync();
}

// Takes back what was written and says why the change failed.
Result failed(ReversibleWrites &writes, const Result &failure)
{
    const Result refused = writeFailure(failure.text());
    // The undo runs while the caller still holds its locks, so no program that honours them sees
    // the half-written state or writes into it.
    const Result undone = writes.undo();
    if (!undone.failed())
        return refused;
    return Result::failure(refused.text() +
                           QStringLiteral(" Putting back what was written failed too (%1); the "
                                          "table may be damaged.")
                               .arg(undone.text()));
}

} // namespace

SharedTableWriter::SharedTableWriter(TableFile &file, int headerLength, int recordLength)
    : file_(file), headerLength_(headerLength), recordLength_(recordLength)
{
}

Result SharedTableWriter::readFileNow(FileNow &now, bool *outdated) const
{
    *outdated = true;
    // Checked first: after a replacement the descriptor still leads to the old file, and a change
    // written there would be lost to everyone who opens the path.
    if (!file_.isStillAtItsPath())
        return outdatedRefusal(
            QStringLiteral("Another program has replaced or removed the table file."));
    const Expected<qint64> size = file_.size();
    if (size.failed())
        return writeFailure(size.text());
    now.size = size.value();
    // Also keeps the subtraction below from going negative, so held is at least 0.
    if (now.size < headerLength_)
        return outdatedRefusal(QStringLiteral(
            "The table file is shorter than it was: another program has cut it short."));
    char fixed[kFixedHeader];
    if (const Result read = file_.readExactly(0, fixed, kFixedHeader); read.failed())
        return writeFailure(read.text());
    // Record offsets are computed from these two lengths, so with any other layout a write would
    // land in the wrong place.
    if (uint16At(fixed + 8) != headerLength_ || uint16At(fixed + 10) != recordLength_)
        return outdatedRefusal(
            QStringLiteral("Another program has changed the layout of the table's records."));
    now.claimed = uint32At(fixed + 4);
    // The division drops an end mark or a partial record. With a header of 97 bytes, records of
    // 20, a size of 178 and a claimed count of 5, 81 / 20 gives 4 held records.
    now.held = std::min(now.claimed, (now.size - headerLength_) / recordLength_);
    *outdated = false;
    return {};
}

SharedTableWriter::Outcome
SharedTableWriter::changeRecord(qint64 record, qint64 knownRecords, QByteArrayView shown,
                                const std::function<Result(QByteArray &)> &change)
{
    Outcome outcome;
    outcome.record = record;
    // Always the header before the record, so two programs cannot each hold
    // one while waiting for the other.
    const FileLock header(file_.descriptor(), kHeaderLock, 1, FileLock::Kind::Shared, lockWait_);
    if ((outcome.refused = lockRefusal(header)).failed())
        return outcome;
    // The shared header lock lets changes to different records run side by side but keeps append()
    // out; this exclusive one keeps out a second change to the same record.
    const FileLock locked(file_.descriptor(), recordLock(record), 1, FileLock::Kind::Exclusive,
                          lockWait_);
    if ((outcome.refused = lockRefusal(locked)).failed())
        return outcome;

    FileNow now;
    if ((outcome.refused = readFileNow(now, &outcome.outdated)).failed())
        return outcome;
    // A lower count means rows may have moved up, so the record number may now stand for other
    // data.
    if (now.claimed < knownRecords) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(
            QStringLiteral("Another program has removed records from the table, so its rows no "
                           "longer stand where they did."));
        return outcome;
    }
    // Here the header still counts enough records but the file no longer holds them. The second
    // test keeps the offset below within the complete records.
    if (now.held < knownRecords || record >= now.held) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(QStringLiteral(
            "The table file is shorter than it was: another program has cut it short."));
        return outcome;
    }
    outcome.recordsNow = now.held;
    // After the checks above this can only mean that records were added. The change still goes
    // ahead, and the caller learns that it should read the table again.
    outcome.outdated = now.held != knownRecords;

    // Record 3 with a header of 97 bytes and records of 20 starts at 97 + 3 * 20 = 157.
    const qint64 at = headerLength_ + record * recordLength_;
    QByteArray onDisk(recordLength_, '\0');
    if (const Result read = file_.readExactly(at, onDisk.data(), recordLength_); read.failed()) {
        outcome.refused = writeFailure(read.text());
        return outcome;
    }
    // Tested before the comparison in change(), so that the user hears of the deletion and not
    // just of some difference. A record already shown as deleted passes.
    if (onDisk[0] == kDeletedFlag && shown.size() > 0 && shown[0] != kDeletedFlag) {
        outcome.outdated = true;
        outcome.refused =
            outdatedRefusal(QStringLiteral("Another program has deleted this record."));
        return outcome;
    }
    QByteArray changed = onDisk;
    // The function gets a copy and either edits it or fails because the record is not what was
    // shown; nothing has been written at that point.
    if (const Result conflict = change(changed); conflict.failed()) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(conflict.text());
        return outcome;
    }
    outcome.bytes = changed;
    // Only the bytes that differ are written, so a peer's change to another
    // field of this record stays.
    qint64 first = 0;
    while (first < recordLength_ && changed[first] == onDisk[first])
        ++first;
    // Nothing differs, so there is nothing to write, and bytes already holds the record.
    if (first == recordLength_)
        return outcome;
    qint64 last = recordLength_ - 1;
    // Needs no lower bound, as the byte at first is known to differ. Changing ABCDE to ABXDY gives
    // first 2 and last 4, so the three bytes XDY are written in one piece.
    while (changed[last] == onDisk[last])
        --last;
    // The header lock bars append(), so if undo() cuts the file to this size it takes no record
    // that a peer added through this class.
    ReversibleWrites writes(file_, now.size);
    const Result written =
        writeSynced(writes, at + first, QByteArrayView(changed).sliced(first, last - first + 1));
    if (written.failed()) {
        // The file does not hold the changed record, so the caller must not get it as the new
        // content.
        outcome.bytes.clear();
        outcome.refused = failed(writes, written);
    }
    return outcome;
}

SharedTableWriter::Outcome SharedTableWriter::changeField(qint64 record, qint64 knownRecords,
                                                          QByteArrayView shown, int offset,
                                                          QByteArrayView fieldBytes,
                                                          const QString &fieldName)
{
    return changeRecord(record, knownRecords, shown, [&](QByteArray &bytes) -> Result {
        const qsizetype width = fieldBytes.size();
        // The field is compared before the whole record so that the message can name it. The
        // offset counts from the start of the record, deletion flag included.
        if (QByteArrayView(bytes).sliced(offset, width) != shown.sliced(offset, width)) {
            return Result::failure(
                QStringLiteral("Another program has changed %1 in this record since it "
                               "was shown.")
                    .arg(fieldName));
        }
        // Any other difference may mean another record now stands here
        // (packed out and appended, the count unchanged).
        if (QByteArrayView(bytes) != shown)
            return Result::failure(changedRecord());
        // The same number of bytes goes in as was compared, so the record keeps its length.
        std::copy(fieldBytes.begin(), fieldBytes.end(), bytes.begin() + offset);
        return {};
    });
}

SharedTableWriter::Outcome SharedTableWriter::markDeleted(qint64 record, qint64 knownRecords,
                                                          QByteArrayView shown)
{
    return changeRecord(record, knownRecords, shown, [&](QByteArray &bytes) -> Result {
        // What is deleted must be what the user saw.
        if (QByteArrayView(bytes) != shown)
            return Result::failure(changedRecord());
        // Just the flag changes, so changeRecord() writes one byte, or none when the record was
        // already marked.
        bytes[0] = kDeletedFlag;
        return {};
    });
}

// Only the end mark may stand where a new record goes: anything else is data
// the header does not count.
Result SharedTableWriter::overwrittenByAppend(const FileNow &now) const
{
    // The first byte after the held records, where append() will write.
    const qint64 at = headerLength_ + now.held * recordLength_;
    if (now.size <= at)
        return {};
    char next = 0;
    if (now.size == at + 1) {
        if (const Result read = file_.readExactly(at, &next, 1); read.failed())
            return writeFailure(read.text());
        if (next == kEndOfFile)
            return {};
    }
    // With a header of 97 bytes, records of 20, a count of 3 and a size of 177, there are 4 whole
    // records, one more than counted. With a count of 5 and a size of 160 there are 3, and the 3
    // bytes after them are the leftover reported below.
    const qint64 whole = (now.size - headerLength_) / recordLength_;
    if (whole > now.claimed)
        return Result::failure(
            QStringLiteral("The file holds %1 complete records, more than the %2 its header "
                           "counts: a new record would overwrite the ones after them, so it "
                           "was not added.")
                .arg(whole)
                .arg(now.claimed));
    return Result::failure(
        QStringLiteral("The file ends in bytes that are no complete record, which a new record "
                       "would overwrite, so it was not added."));
}

SharedTableWriter::Outcome SharedTableWriter::append(qint64 knownRecords, QByteArrayView bytes)
{
    Outcome outcome;
    // Exclusive, as both the count and the end of the file change: it keeps out other appends and
    // the shared lock that changeRecord() takes.
    const FileLock header(file_.descriptor(), kHeaderLock, 1, FileLock::Kind::Exclusive, lockWait_);
    if ((outcome.refused = lockRefusal(header)).failed())
        return outcome;
    FileNow now;
    if ((outcome.refused = readFileNow(now, &outcome.outdated)).failed())
        return outcome;

    // The record goes where the header's count ends now (or where the
    // complete records end, when the header claims more than there is).
    const qint64 record = now.held;
    // The new count is record + 1 and must fit the header's 32 bits, so index 0xFFFFFFFE is the
    // last one allowed.
    if (record >= kMostRecords) {
        outcome.refused = Result::failure(
            QStringLiteral("The table holds as many records as a dBASE table can."));
        return outcome;
    }
    if ((outcome.refused = overwrittenByAppend(now)).failed())
        return outcome;
    // Record and end mark go out in one write, which covers the old end mark if there was one.
    QByteArray tail = bytes.toByteArray();
    tail.append(kEndOfFile);
    const QDate today = QDate::currentDate();
    const qint64 count = record + 1;
    // Header bytes 1 to 7: the date of the change, with the year counted from 1900, then the count
    // with its low byte first. In 2024 the year byte is 124, and a count of 300 is stored as 2C 01
    // 00 00.
    const char counted[7] = {char(std::clamp(today.year() - 1900, 0, 255)),
                             char(today.month()),
                             char(today.day()),
                             char(count & 0xFF),
                             char((count >> 8) & 0xFF),
                             char((count >> 16) & 0xFF),
                             char((count >> 24) & 0xFF)};
    ReversibleWrites writes(file_, now.size);
    // The record is on the disk before the header counts it.
    Result written = writeSynced(writes, headerLength_ + record * recordLength_, tail);
    // Both writes share one ReversibleWrites, so a failure here also takes the new record off the
    // file's end.
    if (!written.failed())
        written = writeSynced(writes, 1, QByteArrayView(counted, 7));
    if (written.failed()) {
        outcome.refused = failed(writes, written);
        return outcome;
    }
    outcome.record = record;
    outcome.recordsNow = count;
    outcome.bytes = bytes.toByteArray();
    // If the caller knew 10 records and a peer has added 2, the new one gets index 12, recordsNow
    // is 13 and the caller is told to read again.
    outcome.outdated = now.held != knownRecords || now.claimed < knownRecords;
    return outcome;
}

} // namespace ledgerly
