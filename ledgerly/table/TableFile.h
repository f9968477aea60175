// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Expected.h"
#include "platform/core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace ledgerly {

// An open table file: reads and writes at offsets, each checked, with the
// system's reason when one falls short.
class TableFile
{
public:
    // What tells one state of the file from another without reading it.
    struct Stamp
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp &) const = default;
    };

    // Opens for reading, and for writing too when writable.
    static platform::Expected<std::unique_ptr<TableFile>> open(const QString &path, bool writable);
    ~TableFile();
    TableFile(const TableFile &) = delete;
    TableFile &operator=(const TableFile &) = delete;

    int descriptor() const { return fd_; }
    QString path() const { return path_; }

    // All of size bytes at offset, or a failure.
    platform::Result readExactly(qint64 offset, char *data, qint64 size) const;
    // The count of up to size bytes read at offset, fewer at the end of the file.
    platform::Expected<qint64> readSome(qint64 offset, char *data, qint64 size) const;
    // A failure when not every byte was written; *written (when asked) is then
    // the count that was.
    platform::Result writeAt(qint64 offset, QByteArrayView bytes, qint64 *written = nullptr);
    platform::Result resize(qint64 size);
    // Waits until what was written is on the disk.
    platform::Result sync();
    platform::Expected<qint64> size() const;
    Stamp stamp() const;
    // False when the path now names another file, or none: the table was
    // replaced or removed while open.
    bool isStillAtItsPath() const;

private:
    TableFile(int fd, const QString &path) : fd_(fd), path_(path) {}
    int fd_;
    QString path_;
};

} // namespace ledgerly
