// SPDX-License-Identifier: MIT
#pragma once

// A forked copy of the test running one function, for what takes fork()
// itself: a child that drops root for another user, or one killed at a
// chosen point of its work. ChildProcess is the second process that both
// systems have.

#include <QByteArray>

#include <functional>
#include <optional>

namespace inkhold::test {

// Runs work in a child that has dropped root for the user nobody, and returns
// what it produced (or why the child failed); nullopt when this process is
// not root, so there is nothing to drop, and on Windows, where becoming
// another user needs that user's password. Permission bits do not bind root,
// so this is how a test sees what an ordinary user sees.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &work);

} // namespace inkhold::test

#ifndef _WIN32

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

#endif
