// SPDX-License-Identifier: MIT
#include "ledgerly/table/SharedTableWriter.h"

#include "ledgerly/table/ReversibleWrites.h"
#include "ledgerly/table/TableFile.h"
#include "platform/core/FileLock.h"

#include <QDate>

#include <algorithm>

namespace ledgerly {

namespace {

using platform::FileLock;

constexpr int kFixedHeader = 32;
constexpr char kDeletedFlag = '*';
constexpr char kEndOfFile = 0x1A;
constexpr qint64 kMostRecords = 0xFFFFFFFF; // the header counts records in 32 bits

int uint16At(const char *bytes)
{
    return static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
}

qint64 uint32At(const char *bytes)
{
    return qint64(uint16At(bytes)) | (qint64(uint16At(bytes + 2)) << 16);
}

QString writeFailure(const QString &detail)
{
    return QStringLiteral("The change could not be written to the table: %1").arg(detail);
}

QString outdatedRefusal(const QString &what)
{
    return what + QStringLiteral(" The change was not written; the grid now shows the table as "
                                 "the file holds it.");
}

std::optional<QString> lockRefusal(const FileLock &lock)
{
    if (lock.held())
        return std::nullopt;
    if (lock.busy())
        return QStringLiteral("Another program is changing the table at this moment. The change "
                              "was not written; try it again in a moment.");
    return writeFailure(QStringLiteral("the table could not be locked (%1).").arg(lock.error()));
}

QString changedRecord()
{
    return QStringLiteral("Another program has changed this record since it was shown.");
}

// Takes back what was written and says why the change failed.
QString failed(ReversibleWrites &writes, const QString &detail)
{
    QString undoError;
    if (writes.undo(&undoError))
        return writeFailure(detail);
    return writeFailure(detail) +
           QStringLiteral(" Putting back what was written failed too (%1); the table may be "
                          "damaged.")
               .arg(undoError);
}

} // namespace

SharedTableWriter::SharedTableWriter(TableFile &file, int headerLength, int recordLength)
    : file_(file), headerLength_(headerLength), recordLength_(recordLength)
{
}

std::optional<QString> SharedTableWriter::readFileNow(FileNow &now, bool *outdated) const
{
    *outdated = true;
    if (!file_.isStillAtItsPath())
        return outdatedRefusal(
            QStringLiteral("Another program has replaced or removed the table file."));
    QString error;
    now.size = file_.size(&error);
    if (now.size < 0)
        return writeFailure(error);
    if (now.size < headerLength_)
        return outdatedRefusal(QStringLiteral(
            "The table file is shorter than it was: another program has cut it short."));
    char fixed[kFixedHeader];
    if (!file_.readExactly(0, fixed, kFixedHeader, &error))
        return writeFailure(error);
    if (uint16At(fixed + 8) != headerLength_ || uint16At(fixed + 10) != recordLength_)
        return outdatedRefusal(
            QStringLiteral("Another program has changed the layout of the table's records."));
    now.claimed = uint32At(fixed + 4);
    now.held = std::min(now.claimed, (now.size - headerLength_) / recordLength_);
    *outdated = false;
    return std::nullopt;
}

SharedTableWriter::Outcome
SharedTableWriter::changeRecord(qint64 record, qint64 knownRecords, QByteArrayView shown,
                                const std::function<std::optional<QString>(QByteArray &)> &change)
{
    Outcome outcome;
    outcome.record = record;
    // Always the header before the record, so two programs cannot each hold
    // one while waiting for the other.
    const FileLock header(file_.descriptor(), kHeaderLock, 1, FileLock::Kind::Shared, lockWait_);
    if ((outcome.refused = lockRefusal(header)))
        return outcome;
    const FileLock locked(file_.descriptor(), recordLock(record), 1, FileLock::Kind::Exclusive,
                          lockWait_);
    if ((outcome.refused = lockRefusal(locked)))
        return outcome;

    FileNow now;
    if ((outcome.refused = readFileNow(now, &outcome.outdated)))
        return outcome;
    if (now.claimed < knownRecords) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(
            QStringLiteral("Another program has removed records from the table, so its rows no "
                           "longer stand where they did."));
        return outcome;
    }
    if (now.held < knownRecords || record >= now.held) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(QStringLiteral(
            "The table file is shorter than it was: another program has cut it short."));
        return outcome;
    }
    outcome.recordsNow = now.held;
    outcome.outdated = now.held != knownRecords;

    const qint64 at = headerLength_ + record * recordLength_;
    QString error;
    QByteArray onDisk(recordLength_, '\0');
    if (!file_.readExactly(at, onDisk.data(), recordLength_, &error)) {
        outcome.refused = writeFailure(error);
        return outcome;
    }
    if (onDisk[0] == kDeletedFlag && shown.size() > 0 && shown[0] != kDeletedFlag) {
        outcome.outdated = true;
        outcome.refused =
            outdatedRefusal(QStringLiteral("Another program has deleted this record."));
        return outcome;
    }
    QByteArray changed = onDisk;
    if (auto conflict = change(changed)) {
        outcome.outdated = true;
        outcome.refused = outdatedRefusal(*conflict);
        return outcome;
    }
    outcome.bytes = changed;
    // Only the bytes that differ are written, so a peer's change to another
    // field of this record stays.
    qint64 first = 0;
    while (first < recordLength_ && changed[first] == onDisk[first])
        ++first;
    if (first == recordLength_)
        return outcome;
    qint64 last = recordLength_ - 1;
    while (changed[last] == onDisk[last])
        --last;
    ReversibleWrites writes(file_, now.size);
    if (!writes.write(at + first, QByteArrayView(changed).sliced(first, last - first + 1),
                      &error) ||
        !writes.sync(&error)) {
        outcome.bytes.clear();
        outcome.refused = failed(writes, error);
    }
    return outcome;
}

SharedTableWriter::Outcome SharedTableWriter::changeField(qint64 record, qint64 knownRecords,
                                                          QByteArrayView shown, int offset,
                                                          QByteArrayView fieldBytes,
                                                          const QString &fieldName)
{
    return changeRecord(
        record, knownRecords, shown, [&](QByteArray &bytes) -> std::optional<QString> {
            const qsizetype width = fieldBytes.size();
            if (QByteArrayView(bytes).sliced(offset, width) != shown.sliced(offset, width)) {
                return QStringLiteral("Another program has changed %1 in this record since it "
                                      "was shown.")
                    .arg(fieldName);
            }
            // Any other difference may mean another record now stands here
            // (packed out and appended, the count unchanged).
            if (QByteArrayView(bytes) != shown)
                return changedRecord();
            std::copy(fieldBytes.begin(), fieldBytes.end(), bytes.begin() + offset);
            return std::nullopt;
        });
}

SharedTableWriter::Outcome SharedTableWriter::markDeleted(qint64 record, qint64 knownRecords,
                                                          QByteArrayView shown)
{
    return changeRecord(record, knownRecords, shown,
                        [&](QByteArray &bytes) -> std::optional<QString> {
                            // What is deleted must be what the user saw.
                            if (QByteArrayView(bytes) != shown)
                                return changedRecord();
                            bytes[0] = kDeletedFlag;
                            return std::nullopt;
                        });
}

// Only the end mark may stand where a new record goes: anything else is data
// the header does not count.
std::optional<QString> SharedTableWriter::overwrittenByAppend(const FileNow &now) const
{
    const qint64 at = headerLength_ + now.held * recordLength_;
    if (now.size <= at)
        return std::nullopt;
    char next = 0;
    QString error;
    if (now.size == at + 1) {
        if (!file_.readExactly(at, &next, 1, &error))
            return writeFailure(error);
        if (next == kEndOfFile)
            return std::nullopt;
    }
    const qint64 whole = (now.size - headerLength_) / recordLength_;
    if (whole > now.claimed)
        return QStringLiteral("The file holds %1 complete records, more than the %2 its header "
                              "counts: a new record would overwrite the ones after them, so it "
                              "was not added.")
            .arg(whole)
            .arg(now.claimed);
    return QStringLiteral("The file ends in bytes that are no complete record, which a new record "
                          "would overwrite, so it was not added.");
}

SharedTableWriter::Outcome SharedTableWriter::append(qint64 knownRecords, QByteArrayView bytes)
{
    Outcome outcome;
    const FileLock header(file_.descriptor(), kHeaderLock, 1, FileLock::Kind::Exclusive, lockWait_);
    if ((outcome.refused = lockRefusal(header)))
        return outcome;
    FileNow now;
    if ((outcome.refused = readFileNow(now, &outcome.outdated)))
        return outcome;

    // The record goes where the header's count ends now (or where the
    // complete records end, when the header claims more than there is).
    const qint64 record = now.held;
    if (record >= kMostRecords) {
        outcome.refused = QStringLiteral("The table holds as many records as a dBASE table can.");
        return outcome;
    }
    if ((outcome.refused = overwrittenByAppend(now)))
        return outcome;
    QByteArray tail = bytes.toByteArray();
    tail.append(kEndOfFile);
    const QDate today = QDate::currentDate();
    const qint64 count = record + 1;
    const char counted[7] = {char(std::clamp(today.year() - 1900, 0, 255)),
                             char(today.month()),
                             char(today.day()),
                             char(count & 0xFF),
                             char((count >> 8) & 0xFF),
                             char((count >> 16) & 0xFF),
                             char((count >> 24) & 0xFF)};
    QString error;
    ReversibleWrites writes(file_, now.size);
    // The record is on the disk before the header counts it.
    if (!writes.write(headerLength_ + record * recordLength_, tail, &error) ||
        !writes.sync(&error) || !writes.write(1, QByteArrayView(counted, 7), &error) ||
        !writes.sync(&error)) {
        outcome.refused = failed(writes, error);
        return outcome;
    }
    outcome.record = record;
    outcome.recordsNow = count;
    outcome.bytes = bytes.toByteArray();
    outcome.outdated = now.held != knownRecords || now.claimed < knownRecords;
    return outcome;
}

} // namespace ledgerly
