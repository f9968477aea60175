// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>

namespace platform {

// A byte-range lock on an open file, held for the object's lifetime. Locks
// belong to the opening of the file (the descriptor's open file description),
// not to the process, where the platform offers that: two openings exclude
// each other whether they are in one program or in two.
class FileLock
{
public:
    enum class Kind { Shared, Exclusive };

    // Tries for the range until wait has passed; see held() and error().
    FileLock(int fd, qint64 start, qint64 length, Kind kind, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool held() const { return held_; }
    // The range stayed locked by someone else for the whole wait.
    bool busy() const { return busy_; }
    // Why the lock is not held when the system refused it; empty when busy.
    QString error() const { return error_; }

private:
    bool tryOnce();
    void release();

    int fd_;
    qint64 start_;
    qint64 length_;
    Kind kind_;
    bool held_ = false;
    bool busy_ = false;
    QString error_;
};

} // namespace platform
