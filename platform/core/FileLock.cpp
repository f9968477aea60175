// SPDX-License-Identifier: MIT
#include "platform/core/FileLock.h"

#include <QThread>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "platform/core/WindowsFiles.h"

#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Takes a byte-range lock by trying without blocking until it succeeds, fails for good or runs out
// of time. The constructor drives tryOnce(), which has a LockFileEx and an fcntl version and
// reports through held_, busy_ and error_; busy_ alone decides whether another try is worth it.
// The destructor gives back a held range through the same descriptor, so fd must stay open as long
// as the object lives.
constexpr std::chrono::milliseconds kRetryPause(5);

} // namespace

FileLock::FileLock(int fd, qint64 start, qint64 length, Kind kind, std::chrono::milliseconds wait)
    : fd_(fd), start_(start), length_(length), kind_(kind)
{
    // Polling instead of a blocking wait: a peer that hangs while holding the
    // lock must not hang this program too.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The first try comes before the clock is looked at, so a wait of zero still makes one. With
    // 12 ms, tries fall at about 0, 5, 10 and 15 ms, as the deadline is checked only between them.
    while (!tryOnce()) {
        if (!busy_ || std::chrono::steady_clock::now() >= deadline)
            return;
        QThread::msleep(kRetryPause.count());
    }
}

FileLock::~FileLock()
{
    if (held_)
        release();
}

#ifdef _WIN32

bool FileLock::tryOnce()
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    if (handle == INVALID_HANDLE_VALUE) {
        busy_ = false;
        error_ = QString::fromLocal8Bit(std::strerror(EBADF));
        return false;
    }
    // The 64-bit start is split into two halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(start_) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(start_) >> 32);
    const DWORD flags =
        LOCKFILE_FAIL_IMMEDIATELY | (kind_ == Kind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(handle, flags, 0, DWORD(quint64(length_) & 0xFFFFFFFFu),
                   DWORD(quint64(length_) >> 32), &where)) {
        held_ = true;
        busy_ = false;
        return true;
    }
    const DWORD code = GetLastError();
    busy_ = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING;
    error_ = busy_ ? QString() : windows::errorText(code);
    return false;
}

void FileLock::release()
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(start_) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(start_) >> 32);
    UnlockFileEx(handle, 0, DWORD(quint64(length_) & 0xFFFFFFFFu), DWORD(quint64(length_) >> 32),
                 &where);
    held_ = false;
}

#else

namespace {

// Locks of the open file description where the kernel has them; classic
// process locks are dropped when any descriptor of the file is closed.
#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;
#endif

struct flock rangeOf(short type, qint64 start, qint64 length)
{
    struct flock range
    {
    };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(start);
    range.l_len = off_t(length);
    // Open file description locks require l_pid to be zero; fcntl fails with EINVAL otherwise.
    range.l_pid = 0;
    return range;
}

} // namespace

bool FileLock::tryOnce()
{
    struct flock range = rangeOf(kind_ == Kind::Exclusive ? F_WRLCK : F_RDLCK, start_, length_);
    if (fcntl(fd_, kSetLock, &range) == 0) {
        held_ = true;
        busy_ = false;
        return true;
    }
    const int code = errno;
    // A conflicting lock shows as EAGAIN or EACCES depending on the system, and EINTR only means a
    // signal came first; these three keep the constructor trying, anything else ends it.
    busy_ = code == EAGAIN || code == EACCES || code == EINTR;
    error_ = busy_ ? QString() : QString::fromLocal8Bit(std::strerror(code));
    return false;
}

void FileLock::release()
{
    struct flock range = rangeOf(F_UNLCK, start_, length_);
    fcntl(fd_, kSetLock, &range);
    held_ = false;
}

#endif

} // namespace platform
