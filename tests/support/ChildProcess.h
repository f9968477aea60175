// SPDX-License-Identifier: MIT
#pragma once

// A second process for tests of what two programs do to one file: a forked
// copy of the test running one function. It is killed and reaped when the
// object goes, and when the test process dies, so a failing test never leaves
// it behind.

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

// Windows has no fork(): the tests of two processes on one file are POSIX only there.
#ifndef _WIN32

#include <csignal>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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

class ChildProcess
{
public:
    // body returns the child's exit code.
    template <typename Body> explicit ChildProcess(Body body)
    {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            _exit(body());
        }
    }
    ~ChildProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The child's exit code once it ends; -1 when it was killed or never ran.
    int wait()
    {
        int status = 0;
        const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

// A pipe to pass one-byte signals between the two.
class SignalPipe
{
public:
    SignalPipe()
    {
        if (pipe(fds_) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~SignalPipe()
    {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    SignalPipe(const SignalPipe &) = delete;
    SignalPipe &operator=(const SignalPipe &) = delete;

    bool send(char c) { return write(fds_[1], &c, 1) == 1; }
    // The next byte sent; 0 when the pipe broke.
    char receive()
    {
        char c = 0;
        return read(fds_[0], &c, 1) == 1 ? c : 0;
    }

private:
    int fds_[2];
};

} // namespace inkhold::test

#endif
