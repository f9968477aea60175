// SPDX-License-Identifier: MIT
#include "tests/support/ForkedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inkhold::test {

namespace {

// Forks the test process, runs a function in the copy and turns its wait status into a ChildExit.
// Both entry points share forkAs and waitFor; runInChild hands back an exit code, while
// runAsNobody also carries bytes through a pipe. Children leave by _exit, so exit handlers and
// buffered output inherited from the parent do not run a second time.
constexpr uid_t kNobody = 65534;

// Forks; the child first drops to the user (and the group of the same number).
pid_t forkAs(std::optional<uid_t> user)
{
    // The user id must go last: once root is given up, changing the groups would be refused. A
    // child that cannot drop ends with 125 before any work runs.
    const pid_t pid = fork();
    if (pid == 0 && user &&
        (setgroups(0, nullptr) != 0 || setgid(*user) != 0 || setuid(*user) != 0))
        _exit(125);
    return pid;
}

ChildExit waitFor(pid_t pid)
{
    // A failed fork or wait leaves code -1 with signal 0, which tells it from a child ended by a
    // signal.
    ChildExit result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return result;
    if (WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

} // namespace

ChildExit runInChild(const std::function<int()> &body, std::optional<uid_t> user)
{
    const pid_t pid = forkAs(user);
    if (pid == 0)
        _exit(body());
    return waitFor(pid);
}

std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &work)
{
    if (::geteuid() != 0)
        return std::nullopt;
    int fds[2];
    if (::pipe(fds) != 0)
        return QByteArray("no pipe");
    const pid_t child = forkAs(kNobody);
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return QByteArray("no fork");
    }
    if (child == 0) {
        ::close(fds[0]);
        const QByteArray out = work();
        // One write may take only part of the bytes, so the loop goes on from where it stopped.
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(0);
    }
    // Read before waiting, so a child with much to say never blocks on a full pipe.
    ::close(fds[1]);
    // The loop ends when no write end is open, which is why the parent closed its own copy first.
    QByteArray out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fds[0]);
    const ChildExit exit = waitFor(child);
    // A child killed by signal 9 reads "exit -1, signal 9"; any partial output is dropped.
    if (exit.code != 0)
        return QByteArray("the child failed, exit ") + QByteArray::number(exit.code) +
               QByteArray(", signal ") + QByteArray::number(exit.signal);
    return out;
}

} // namespace inkhold::test
