// SPDX-License-Identifier: MIT
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace inkhold::test {

namespace {

const QString kJobOption = QStringLiteral("-inkhold-child-job");

struct RegisteredJob
{
    ChildJob job = nullptr;
    bool showsWindows = false;
};

QHash<QString, RegisteredJob> &jobs()
{
    static QHash<QString, RegisteredJob> registered;
    return registered;
}

// In a child, runs its job and ends there when the job is one that runs now:
// one that shows windows only once the application object is whole.
void runJobWhenAsked(bool applicationWhole)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments[1] != kJobOption)
        return;
    const auto found = jobs().constFind(arguments[2]);
    if (found != jobs().cend() && found->showsWindows != applicationWhole)
        return;
    if (found == jobs().cend())
        std::fprintf(stderr, "no child job named %s\n", qPrintable(arguments[2]));
    const int code = found != jobs().cend() ? found->job(arguments.mid(3)) : 127;
    std::fflush(stdout);
    std::fflush(stderr);
    // As a forked child ends: the parent's objects are not the child's to tear down.
    std::_Exit(code);
}

// Called by the application object's constructor, once every job is known.
void runJobAtStartup()
{
    runJobWhenAsked(false);
}
Q_COREAPP_STARTUP_FUNCTION(runJobAtStartup)

constexpr int kPatience = 60000;

} // namespace

bool registerChildJob(const char *name, ChildJob job, bool showsWindows)
{
    jobs().insert(QString::fromLatin1(name), {job, showsWindows});
    return true;
}

void runWindowJobWhenAsked()
{
    runJobWhenAsked(true);
}

ChildProcess::ChildProcess(const char *job, const QStringList &arguments,
                           const QStringList &launcher)
{
    QStringList command = launcher;
    if (command.isEmpty())
        command << QCoreApplication::applicationFilePath();
    process_.setProgram(command.takeFirst());
    process_.setArguments(command + QStringList{kJobOption, QString::fromLatin1(job)} + arguments);
    // What the child has to say about a failure shows in the test's output.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // Nor is it left behind when the test process dies.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    process_.start();
    process_.waitForStarted(kPatience);
}

ChildProcess::~ChildProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kPatience);
    }
}

bool ChildProcess::send(char c)
{
    return process_.write(&c, 1) == 1 && process_.waitForBytesWritten(kPatience);
}

char ChildProcess::receive()
{
    if (process_.bytesAvailable() == 0)
        process_.waitForReadyRead(kPatience);
    char c = 0;
    return process_.getChar(&c) ? c : 0;
}

bool bothSayThenTell(ChildProcess &a, ChildProcess &b, char said, char answer)
{
    // Both are heard before either is told, so neither runs ahead.
    const bool heard = a.receive() == said;
    return b.receive() == said && heard && a.send(answer) && b.send(answer);
}

int ChildProcess::wait()
{
    if (!process_.waitForFinished(kPatience) && process_.state() != QProcess::NotRunning)
        return -1;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

bool toParent(char c)
{
    return std::fputc(c, stdout) != EOF && std::fflush(stdout) == 0;
}

char fromParent()
{
    const int c = std::fgetc(stdin);
    return c == EOF ? 0 : char(c);
}

} // namespace inkhold::test
