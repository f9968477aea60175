// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/SharedTableWriter.h"
#include "platform/core/FileLock.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/Wine.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <cstdio>
#include <fcntl.h>

// One table changed at the same time by this system and by the Windows build
// under Wine, on one file: Windows' LockFileEx there and fcntl locks here must
// take each other's stand-in ranges, or changes are lost.

using namespace ledgerly;
using namespace inkhold::test;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kHeader = 225;
constexpr qint64 kRecordLength = 89;
constexpr int kDescript = 1;
constexpr int kEach = 100;

// Whether the rows named prefix and 0 to count - 1 stand in the table once
// each, and the row's description is the last one written.
bool holdsEveryChange(DbfTable &table, const QString &prefix, qint64 row, int count)
{
    QHash<QString, int> seen;
    for (qint64 r = 0; r < table.rowCount(); ++r)
        ++seen[table.value(r, 0).toString()];
    bool whole =
        table.value(row, kDescript).toString() == prefix + "edit" + QString::number(count - 1);
    if (!whole)
        std::fprintf(stderr, "row %lld reads %s\n", static_cast<long long>(row),
                     qPrintable(table.value(row, kDescript).toString()));
    for (int i = 0; i < count; ++i) {
        const QString id = prefix + QString::number(i);
        if (seen.value(id) != 1) {
            std::fprintf(stderr, "%s stands %d times\n", qPrintable(id), seen.value(id));
            whole = false;
        }
    }
    return whole;
}

// Opens the table at arguments[0] and, once the parent says so, adds
// arguments[3] rows named arguments[1] and a number, after each writing the
// description of row arguments[2]. When the parent says the other program is
// done too, reads the table again, as the grid does, and checks that it holds
// both programs' changes, the other's named arguments[4] and row arguments[5].
INKHOLD_CHILD_JOB(addAndEditThenCheck)
{
    const QString prefix = arguments[1];
    const qint64 row = arguments[2].toLongLong();
    const int count = arguments[3].toInt();
    auto opened = DbfTable::open(arguments[0], false);
    if (!opened.table || !toParent('o') || fromParent() != 'g')
        return 1;
    DbfTable &table = *opened.table;
    table.setLockWait(30s);
    for (int i = 0; i < count; ++i) {
        platform::Result refused = table.appendRow(0, prefix + QString::number(i));
        if (!refused.failed())
            refused = table.setValue(row, kDescript, prefix + "edit" + QString::number(i));
        if (refused.failed()) {
            std::fprintf(stderr, "%s\n", qPrintable(refused.text()));
            return 2;
        }
    }
    if (!toParent('d') || fromParent() != 'c')
        return 1;
    auto again = DbfTable::open(arguments[0], true);
    return again.table && holdsEveryChange(*again.table, prefix, row, count) &&
                   holdsEveryChange(*again.table, arguments[4], arguments[5].toLongLong(), count)
               ? 0
               : 3;
}

// Locks row 1's record of the table at arguments[0] until the parent says.
INKHOLD_CHILD_JOB(holdRecordTwo)
{
    const int fd = ::open(QFile::encodeName(arguments[0]).constData(), O_RDWR);
    const platform::FileLock lock(fd, SharedTableWriter::recordLock(1), 1,
                                  platform::FileLock::Kind::Exclusive, 0ms);
    return toParent(lock.held() ? 'y' : 'n') && fromParent() ? 0 : 1;
}

// Changes rows 1 and 0 of the table at arguments[0], telling the parent of
// each whether it was written ('w') or refused as busy ('b').
INKHOLD_CHILD_JOB(changeRowsOneAndZero)
{
    auto opened = DbfTable::open(arguments[0], false);
    if (!opened.table)
        return 1;
    opened.table->setLockWait(300ms);
    for (const qint64 row : {1, 0}) {
        const platform::Result refused = opened.table->setValue(row, kDescript, "changed");
        const char told = !refused.failed()                                          ? 'w'
                          : refused.text().startsWith("Another program is changing") ? 'b'
                                                                                     : 'e';
        if (told == 'e')
            std::fprintf(stderr, "%s\n", qPrintable(refused.text()));
        if (!toParent(told))
            return 1;
    }
    return 0;
}

QStringList launcher()
{
    return wineLauncher("tests/ledgerly/table/SharedTableAcrossSystemsTest");
}

QString writeTwoItems(const TestSandbox &sandbox)
{
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, ledgerlyFields(),
             {{{QString("A-1"), QString("Lamp"), 12.5, 2.0, QString(), QString()}},
              {{QString("A-2"), QString("Desk"), 140.0, 9.5, QString(), QString()}}});
    return path;
}

} // namespace

class SharedTableAcrossSystemsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (const QString absent = wineAbsence(launcher()); !absent.isEmpty())
            QSKIP(qPrintable(absent));
    }

    // Both add rows and change their own row at the same time; each then
    // finds every change of both, once.
    void neitherLosesAChange()
    {
        TestSandbox sandbox;
        const QString path = writeTwoItems(sandbox);
        const QString n = QString::number(kEach);
        ChildProcess here("addAndEditThenCheck", {path, "L-", "0", n, "W-", "1"});
        ChildProcess wine("addAndEditThenCheck", {winePath(path), "W-", "1", n, "L-", "0"},
                          launcher());
        QVERIFY(bothSayThenTell(here, wine, 'o', 'g'));
        QVERIFY(bothSayThenTell(here, wine, 'd', 'c'));
        QCOMPARE(here.wait(), 0);
        QCOMPARE(wine.wait(), 0);

        const ReadBack back = readDbf(path);
        QCOMPARE(back.records, 2 + 2 * kEach);
        QCOMPARE(fileBytes(path).size(), kHeader + (2 + 2 * kEach) * kRecordLength + 1);
    }

    // A record locked on one system is busy for the other; the next one is not.
    void aRecordLockedOnOneSystemIsBusyOnTheOther_data()
    {
        QTest::addColumn<bool>("wineHolds");
        QTest::newRow("held here, changed under Wine") << false;
        QTest::newRow("held under Wine, changed here") << true;
    }
    void aRecordLockedOnOneSystemIsBusyOnTheOther()
    {
        QFETCH(bool, wineHolds);
        TestSandbox sandbox;
        const QString path = writeTwoItems(sandbox);
        const QStringList wine = launcher();
        ChildProcess holder("holdRecordTwo", {wineHolds ? winePath(path) : path},
                            wineHolds ? wine : QStringList());
        QCOMPARE(holder.receive(), 'y');
        ChildProcess changer("changeRowsOneAndZero", {wineHolds ? path : winePath(path)},
                             wineHolds ? QStringList() : wine);
        QCOMPARE(changer.receive(), 'b');
        QCOMPARE(changer.receive(), 'w');
        QCOMPARE(changer.wait(), 0);
        QVERIFY(holder.send('n'));
        QCOMPARE(holder.wait(), 0);
        QCOMPARE(readDbf(path).values[0][kDescript], QString("changed"));
        QCOMPARE(readDbf(path).values[1][kDescript], QString("Desk"));
    }
};

QTEST_GUILESS_MAIN(SharedTableAcrossSystemsTest)
#include "SharedTableAcrossSystemsTest.moc"
