#pragma once

#include <unistd.h>

namespace inkhold::test {

// Ends the test process should a call block for good (a FIFO opened for
// reading or writing), so the hang shows as a failure instead of a stall.
class Watchdog
{
public:
    explicit Watchdog(unsigned seconds = 30) { ::alarm(seconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
};

} // namespace inkhold::test
