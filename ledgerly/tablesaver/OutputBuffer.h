// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

class QFileDevice;

namespace tablesaver {

// One large buffer in front of the output file, so formatting writes
// straight into memory and the file sees a few big writes. On Linux each
// write is started on its way to the disk at once, so the sync that ends the
// file waits for the last one only, not for the whole file.
class OutputBuffer
{
public:
    explicit OutputBuffer(QFileDevice &device);

    // Room for at least n bytes at the returned pointer; commit() what was used.
    char *reserve(qsizetype n)
    {
        if (capacity_ - used_ < size_t(n))
            makeRoom(size_t(n));
        return bytes_.data() + used_;
    }
    void commit(const char *end) { used_ = size_t(end - bytes_.data()); }
    void append(QByteArrayView bytes);
    void append(char c) { *reserve(1) = c, ++used_; }

    // Writes what is buffered; false (with error()) when the device refused.
    bool flush();
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }

private:
    void makeRoom(size_t n);

    QFileDevice &device_;
    qint64 written_ = 0;
    std::vector<char> bytes_;
    size_t used_ = 0;
    size_t capacity_ = 0;
    QString error_;
};

} // namespace tablesaver
