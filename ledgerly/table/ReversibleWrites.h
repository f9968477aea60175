// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace ledgerly {

class TableFile;

// Writes to a file that can all be taken back: each write first keeps the
// bytes it replaces, and undo() puts them back and cuts the file to its old
// length, so a change that fails halfway leaves the file as it was.
class ReversibleWrites
{
public:
    // sizeBefore: the file's length before the first write.
    ReversibleWrites(TableFile &file, qint64 sizeBefore);

    // A failure when not every byte was written (what was is still
    // remembered for undo()).
    platform::Result write(qint64 offset, QByteArrayView bytes);
    platform::Result sync();
    // A failure when the file could not be put back.
    platform::Result undo();

private:
    struct Replaced
    {
        qint64 offset;
        qint64 written;
        QByteArray old; // the bytes that were there, up to the file's end
    };
    TableFile &file_;
    qint64 sizeBefore_;
    QList<Replaced> replaced_;
};

} // namespace ledgerly
