#pragma once

#include <functional>
#include <optional>

#include <sys/types.h>

namespace inkhold::test {

struct ChildExit
{
    // Exit code, or -1 when a signal ended the child.
    int code = -1;
    int signal = 0;
};

// Runs body in a forked copy of this process and waits for it; body's result
// is the exit code. With a user id the child drops to that user (and the group
// of the same number) first, so permissions apply as they do to a user.
ChildExit runInChild(const std::function<int()> &body, std::optional<uid_t> user = std::nullopt);

} // namespace inkhold::test
