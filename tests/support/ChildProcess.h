// SPDX-License-Identifier: MIT
#pragma once

// A second process for tests of what two programs do to one file: this test
// executable started again, running a job its test file registered by name.
// A fresh start, not fork(), so that it is the same on Windows, and it is
// what a second program is. The two pass bytes through the child's stdin and
// stdout. The child is killed and reaped when the object goes.

#include <QProcess>
#include <QStringList>

namespace inkhold::test {

// Runs in the child with the arguments the parent gave; the result is the
// child's exit code.
using ChildJob = int (*)(const QStringList &arguments);

// Makes job known by name to the children; INKHOLD_CHILD_JOB calls it before
// main.
bool registerChildJob(const char *name, ChildJob job);

#define INKHOLD_CHILD_JOB(name)                                                                    \
    static int name(const QStringList &arguments);                                                 \
    [[maybe_unused]] static const bool name##Registered =                                          \
        inkhold::test::registerChildJob(#name, &name);                                             \
    static int name([[maybe_unused]] const QStringList &arguments)

class ChildProcess
{
public:
    // Starts the job registered under the name. The launcher, when given, is
    // the command that starts another build of this test to run it, such as
    // Wine and the Windows build.
    explicit ChildProcess(const char *job, const QStringList &arguments = {},
                          const QStringList &launcher = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // A byte to the child, which reads it with fromParent().
    bool send(char c);
    // The next byte the child sent with toParent(); 0 when the child ended
    // first, or said nothing for a minute.
    char receive();
    // The job's exit code once it ends; -1 when it crashed, was killed, or
    // never started.
    int wait();

private:
    QProcess process_;
};

// In the child: a byte to the parent, and the next byte from it (0 when the
// parent is gone).
bool toParent(char c);
char fromParent();

} // namespace inkhold::test
