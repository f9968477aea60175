// SPDX-License-Identifier: MIT
#include "platform/core/FileLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSandbox.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;
using namespace inkhold::test;
using Kind = FileLock::Kind;

// Checks byte-range file locks from three sides: between two openings in one process, between two
// processes, and on a descriptor that is not open. The child job below takes a range and reports
// over a pipe-like channel of one character, so the parent asks for its own lock only once the
// other one is in force. In each case a lock object is built with a wait time and then questioned:
// held, busy or error. The metatype is declared here so that lock kinds can travel through test
// data columns.
Q_DECLARE_METATYPE(FileLock::Kind)

// Locks bytes 0 to 9 of the file at arguments[0] for 300 ms, telling the
// parent once it has them.
INKHOLD_CHILD_JOB(holdTheFirstTenBytes)
{
    const int fd = ::open(QFile::encodeName(arguments[0]).constData(), O_RDWR);
    // The wait is zero because nobody else should have the file yet. The lock lasts until the job
    // returns, so it covers the sleep below.
    const FileLock held(fd, 0, 10, Kind::Exclusive, 0ms);
    if (!toParent(held.held() ? 'y' : 'n'))
        return 1;
    QThread::msleep(300);
    return 0;
}

class FileLockTest : public QObject
{
    Q_OBJECT
private slots:
    // Two openings of one file in one process, as two programs would be.
    void rangesExcludeOtherOpenings_data()
    {
        QTest::addColumn<qint64>("firstAt");
        QTest::addColumn<qint64>("secondAt");
        QTest::addColumn<Kind>("first");
        QTest::addColumn<Kind>("second");
        QTest::addColumn<bool>("granted");
        // 2 to the power 62 still fits a signed 64-bit offset, with room for the one-byte length
        // added to it. The file has ten bytes, so this range lies wholly outside its contents.
        const qint64 far = qint64(1) << 62;
        QTest::newRow("exclusive, exclusive")
            << qint64(0) << qint64(0) << Kind::Exclusive << Kind::Exclusive << false;
        QTest::newRow("exclusive, shared")
            << qint64(0) << qint64(0) << Kind::Exclusive << Kind::Shared << false;
        QTest::newRow("shared, exclusive")
            << qint64(0) << qint64(0) << Kind::Shared << Kind::Exclusive << false;
        QTest::newRow("shared, shared")
            << qint64(0) << qint64(0) << Kind::Shared << Kind::Shared << true;
        QTest::newRow("far past the end")
            << far << far << Kind::Exclusive << Kind::Exclusive << false;
        // Each lock is one byte long, so 4 covers byte 4 alone and 5 is free.
        QTest::newRow("the next byte")
            << qint64(4) << qint64(5) << Kind::Exclusive << Kind::Exclusive << true;
    }
    void rangesExcludeOtherOpenings()
    {
        QFETCH(qint64, firstAt);
        QFETCH(qint64, secondAt);
        QFETCH(Kind, first);
        QFETCH(Kind, second);
        QFETCH(bool, granted);
        TestSandbox sandbox;
        const QByteArray path = QFile::encodeName(sandbox.writeFile("t", "0123456789"));
        // Two calls to open are needed: a duplicated descriptor would share one opening, and the
        // locks would not stand for two programs.
        const int one = ::open(path.constData(), O_RDWR);
        const int two = ::open(path.constData(), O_RDWR);
        {
            const FileLock held(one, firstAt, 1, first, 0ms);
            QVERIFY(held.held());
            // The first lock lives to the end of this block, so a conflicting request cannot
            // succeed however long it waits; 50 ms only bounds the refusal.
            const FileLock asked(two, secondAt, 1, second, 50ms);
            QCOMPARE(asked.held(), granted);
            QCOMPARE(asked.busy(), !granted);
            QCOMPARE(asked.error(), QString());
        }
        // Released with the first lock's end.
        const FileLock after(two, secondAt, 1, Kind::Exclusive, 0ms);
        QVERIFY(after.held());
        ::close(one);
        ::close(two);
    }

    // A lock held in another process: waited for while it lasts.
    void waitsForAnotherProcesssLock()
    {
        TestSandbox sandbox;
        const QString path = sandbox.writeFile("t", "0123456789");
        ChildProcess holder("holdTheFirstTenBytes", {path});
        QCOMPARE(holder.receive(), 'y');
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        // This lock object is a temporary and ends with the statement, so it cannot affect the
        // request that follows. Byte 3 lies inside the child's range of 0 to 9.
        QVERIFY(!FileLock(fd, 3, 1, Kind::Shared, 0ms).held());
        QElapsedTimer waited;
        waited.start();
        const FileLock later(fd, 3, 1, Kind::Shared, 5s);
        QVERIFY(later.held());
        // The child sleeps 300 ms after its answer, and the timer starts a little later than that.
        // Asking for only 100 ms leaves slack for a slow start here, yet still shows that the lock
        // was waited for.
        QVERIFY2(waited.elapsed() >= 100, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(holder.wait(), 0);
        ::close(fd);
    }

    void aDescriptorThatIsNoFileIsAnError()
    {
        // A bad descriptor must not look like a range in use, or a caller would go on waiting for
        // something that cannot come free.
        const FileLock lock(-1, 0, 1, Kind::Exclusive, 10ms);
        QVERIFY(!lock.held());
        QVERIFY(!lock.busy());
        QCOMPARE(lock.error(), QString("Bad file descriptor"));
    }
};

QTEST_MAIN(FileLockTest)
#include "FileLockTest.moc"
