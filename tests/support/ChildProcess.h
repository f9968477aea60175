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
// main. A job runs from the application object's constructor, before Qt Test
// reads the command line, unless it shows windows: those need the application
// whole and wait for runWindowJobWhenAsked().
bool registerChildJob(const char *name, ChildJob job, bool showsWindows = false);

#define INKHOLD_CHILD_JOB_SHOWING(name, showsWindows)                                              \
    static int name(const QStringList &arguments);                                                 \
    [[maybe_unused]] static const bool name##Registered =                                          \
        inkhold::test::registerChildJob(#name, &name, showsWindows);                               \
    static int name([[maybe_unused]] const QStringList &arguments)
#define INKHOLD_CHILD_JOB(name) INKHOLD_CHILD_JOB_SHOWING(name, false)
#define INKHOLD_WINDOW_CHILD_JOB(name) INKHOLD_CHILD_JOB_SHOWING(name, true)

// In a child started for a job registered with INKHOLD_WINDOW_CHILD_JOB, runs
// it and ends the process; elsewhere returns at once. The test object's
// constructor calls it: QTEST_MAIN makes that object once the application is.
void runWindowJobWhenAsked();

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

// Two children working in step: both say the byte said, then both are told
// the answer; false when either does not.
bool bothSayThenTell(ChildProcess &a, ChildProcess &b, char said, char answer);

// In the child: a byte to the parent, and the next byte from it (0 when the
// parent is gone).
bool toParent(char c);
char fromParent();

} // namespace inkhold::test
