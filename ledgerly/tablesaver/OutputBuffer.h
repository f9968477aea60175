// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

class QIODevice;

namespace tablesaver {

// One large buffer in front of the output device, so formatting writes
// straight into memory and the device sees a few big writes.
class OutputBuffer
{
public:
    explicit OutputBuffer(QIODevice &device);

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

    QIODevice &device_;
    std::vector<char> bytes_;
    size_t used_ = 0;
    size_t capacity_ = 0;
    QString error_;
};

} // namespace tablesaver
