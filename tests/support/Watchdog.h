// SPDX-License-Identifier: MIT
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace inkhold::test {

// Ends the test process should a call block for good (a FIFO opened for
// reading or writing), so the hang shows as a failure instead of a stall.
class Watchdog
{
public:
#ifdef _WIN32
    explicit Watchdog(unsigned seconds = 30)
    {
        CreateTimerQueueTimer(&timer_, nullptr, &expire, nullptr, DWORD(seconds) * 1000, 0,
                              WT_EXECUTEONLYONCE);
    }
    ~Watchdog()
    {
        DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
    }
#else
    explicit Watchdog(unsigned seconds = 30)
    {
        ::alarm(seconds);
    }
    ~Watchdog()
    {
        ::alarm(0);
    }
#endif
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

#ifdef _WIN32
private:
    // The exit code SIGALRM gives on Linux.
    static void CALLBACK expire(void *, BOOLEAN)
    {
        ExitProcess(128 + 14);
    }
    HANDLE timer_ = nullptr;
#endif
};

} // namespace inkhold::test
