/*
 * Runs a piece of work in a forked child that has given up root, and brings its bytes back through
 * a pipe.
 */
#include "tests/support/AsNobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inkhold::test {

// Gives nullopt unless run as root. Failures come back as message text in the same QByteArray as a
// result, so callers must compare the content.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &work)
{
    if (::geteuid() != 0)
        return std::nullopt;
    int fds[2];
    if (::pipe(fds) != 0)
        return QByteArray("no pipe");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return QByteArray("no fork");
    }
    if (child == 0) {
        ::close(fds[0]);
        const gid_t nogroup = 65534;
        // The groups go first, since after setuid the process may no longer change them.
        if (::setgroups(1, &nogroup) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const QByteArray out = work();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    ssize_t n;
    // Drains the pipe before waiting, as a child blocked on a full pipe would never exit.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArray("the child failed, status ") + QByteArray::number(status);
    return out;
}

} // namespace inkhold::test
