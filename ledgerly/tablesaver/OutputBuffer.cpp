// SPDX-License-Identifier: MIT
#include "ledgerly/tablesaver/OutputBuffer.h"

#include <QFileDevice>

#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace tablesaver {

namespace {
// Gathers output in memory and passes it to the device in large blocks. flush() always empties the
// buffer, and after a failure it drops the bytes and keeps the first error.
constexpr size_t kBufferSize = 1 << 20;
}

OutputBuffer::OutputBuffer(QFileDevice &device) : device_(device)
{
    bytes_.resize(kBufferSize);
    capacity_ = bytes_.size();
}

void OutputBuffer::append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    char *out = reserve(bytes.size());
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    used_ += size_t(bytes.size());
}

void OutputBuffer::makeRoom(size_t n)
{
    flush();
    if (capacity_ < n) {
        // Reached only when one request exceeds the whole buffer. Pointers from an earlier
        // reserve() are invalid afterwards.
        bytes_.resize(n);
        capacity_ = n;
    }
}

bool OutputBuffer::flush()
{
    if (used_ > 0 && !failed()) {
        if (device_.write(bytes_.data(), qint64(used_)) != qint64(used_))
            error_ = device_.errorString();
#ifdef Q_OS_LINUX
        else if (device_.handle() >= 0)
            sync_file_range(device_.handle(), written_, qint64(used_), SYNC_FILE_RANGE_WRITE);
#endif
        // Raised after the sync call, which needs the offset where this block began.
        written_ += qint64(used_);
    }
    used_ = 0;
    return !failed();
}

} // namespace tablesaver
