// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>

namespace ledgerly {

class TableFile;

// Changes a table file that other programs may have open and change too. Each
// change locks the header (and the record it touches), reads them again under
// the lock, writes only the bytes that change and, when the file no longer
// holds what the caller showed, refuses and says what happened. A change that
// cannot be written is taken back, so the file stays as it was.
class SharedTableWriter
{
public:
    struct Outcome
    {
        platform::Result refused; // the file is then as it was
        // The file holds other records than the caller knows of: it should
        // read the table again.
        bool outdated = false;
        qint64 recordsNow = -1; // complete records the header gives after the change
        qint64 record = -1;     // the record changed or added
        QByteArray bytes;       // that record as the file now holds it
    };

    SharedTableWriter(TableFile &file, int headerLength, int recordLength);

    // The bytes locked while the header's count or a record changes: one each,
    // far past any table's data, so a lock never stops a peer from reading
    // (where locks bar reading the bytes they cover).
    static constexpr qint64 kHeaderLock = qint64(1) << 62;
    static constexpr qint64 recordLock(qint64 record) { return kHeaderLock + 1 + record; }
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // knownRecords: the records the caller read; shown: the record as it
    // showed it; fieldBytes replace the field at offset, fieldName names it.
    Outcome changeField(qint64 record, qint64 knownRecords, QByteArrayView shown, int offset,
                        QByteArrayView fieldBytes, const QString &fieldName);
    Outcome markDeleted(qint64 record, qint64 knownRecords, QByteArrayView shown);
    // Adds the record after the last one the header gives now.
    Outcome append(qint64 knownRecords, QByteArrayView bytes);

private:
    struct FileNow
    {
        qint64 size = 0;
        qint64 claimed = 0; // the header's record count
        qint64 held = 0;    // complete records of those the file holds
    };
    platform::Result readFileNow(FileNow &now, bool *outdated) const;
    platform::Result overwrittenByAppend(const FileNow &now) const;
    Outcome changeRecord(qint64 record, qint64 knownRecords, QByteArrayView shown,
                         const std::function<platform::Result(QByteArray &)> &change);

    TableFile &file_;
    int headerLength_;
    int recordLength_;
    std::chrono::milliseconds lockWait_{3000};
};

} // namespace ledgerly
