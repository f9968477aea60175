// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"
#include "ledgerly/table/FieldInfo.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

namespace ledgerly {

// A table's records as a cursor: the object a data control hands to others.
// Positions run from 0 to recordCount() - 1; before the first record the set is
// at BOF, after the last at EOF, and an empty set is at both.
class RecordSet
{
public:
    virtual ~RecordSet() = default;

    virtual QString name() const = 0;
    virtual const QList<FieldInfo> &fields() const = 0;
    virtual qint64 recordCount() const = 0;

    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    // -1 at BOF, recordCount() at EOF.
    virtual qint64 absolutePosition() const = 0;
    virtual void setAbsolutePosition(qint64 position) = 0;

    // A field of the current record; nullValue() for a blank field.
    virtual QVariant value(int field) = 0;
    // The current record as a dBASE file stores it (deletion flag first, text
    // in codePage()), valid until the next move; empty when the set has no
    // stored form or the record cannot be read.
    virtual QByteArrayView rawRecord() { return {}; }
    virtual CodePage codePage() const { return CodePage::Windows1252; }
    // Why the last read failed; empty when it did not.
    virtual QString readError() const { return {}; }
};

} // namespace ledgerly
