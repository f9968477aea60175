// SPDX-License-Identifier: MIT
#pragma once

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

    // Opens for reading, and for writing too when writable; nullptr with
    // *error set when that fails.
    static std::unique_ptr<TableFile> open(const QString &path, bool writable, QString *error);
    ~TableFile();
    TableFile(const TableFile &) = delete;
    TableFile &operator=(const TableFile &) = delete;

    int descriptor() const { return fd_; }
    QString path() const { return path_; }

    // All of size bytes at offset, or false with *error set.
    bool readExactly(qint64 offset, char *data, qint64 size, QString *error) const;
    // Up to size bytes at offset, fewer at the end of the file; -1 on error.
    qint64 readSome(qint64 offset, char *data, qint64 size, QString *error) const;
    // The bytes written, fewer than asked with *error set when the rest was not.
    qint64 writeAt(qint64 offset, QByteArrayView bytes, QString *error);
    bool resize(qint64 size, QString *error);
    // Waits until what was written is on the disk.
    bool sync(QString *error);
    // -1 with *error set when the system cannot tell.
    qint64 size(QString *error) const;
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
