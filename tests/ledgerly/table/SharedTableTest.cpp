// SPDX-License-Identifier: MIT
#include "ledgerly/table/DbfTable.h"
#include "ledgerly/table/SharedTableWriter.h"
#include "platform/core/FileLock.h"
#include "platform/core/FileMove.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ResultText.h"
#include "tests/support/TestSandbox.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QThread>

#include <fcntl.h>

using namespace ledgerly;
using namespace inkhold::test;
using platform::Result;
using namespace std::chrono_literals;

namespace {

// Checks that two openings of one table file, in one process or in two, neither undo nor lose each
// other's changes. Most tests open the table, let a peer change the file through actAsPeer or a
// child process, then make a change of their own and compare the result's text, the file's bytes
// and its records. The child jobs exchange single characters with the parent, and these fix the
// order in which the two sides open, lock and write. The expected records depend on the rows that
// writeShared puts in the file.
constexpr qint64 kHeader = 225;
// The deletion flag is the first of these bytes. Record r starts at kHeader + r * kRecordLength,
// so the third record, r = 2, starts at 403.
constexpr qint64 kRecordLength = 89;
constexpr int kDescript = 1;
constexpr int kPrice = 2;

// Four records, the second deleted: rows 0, 1, 2 are.
QString writeShared(const TestSandbox &sandbox)
{
    // Rows skip deleted records but locks go by record: row 1 is A-3, which is record 2 counted
    // from 0.
    const QString path = sandbox.path("Ledgerly.dbf");
    writeDbf(path, ledgerlyFields(),
             {{{QString("A-1"), QString("Lamp"), 12.5, 2.0, QString(), QString()}},
              {{QString("A-2"), QString("Desk"), 140.0, 9.5, QString(), QString()}, true},
              {{QString("A-3"), QString("Chair"), 30.0, 4.0, QString(), QString()}},
              {{QString("A-4"), QString("Shelf"), 55.0, 6.0, QString(), QString()}}});
    return path;
}

// Each record as "deleted? PRODUCTID DESCRIPT PRICE".
QStringList records(const QString &path)
{
    // Reads the file afresh and keeps deleted records, marked "*", so it shows what was really
    // written and not what an open table has cached.
    QStringList lines;
    const ReadBack back = readDbf(path);
    for (int r = 0; r < back.records; ++r) {
        lines << QString("%1%2 %3 %4")
                     .arg(back.deleted[r] ? "*" : "", back.values[r][0], back.values[r][1],
                          back.values[r][2]);
    }
    return lines;
}

// What another program does to the table while this one shows it.
enum class Peer {
    AddsRow,
    ChangesDescription,
    ChangesPrice,
    DeletesRow,
    // The same file gets fewer records, so an opening made earlier still reaches it, but its rows
    // have moved.
    PacksInPlace,
    // Another file takes over the path, so an opening made earlier may still refer to the old one.
    PacksIntoANewFile,
    // The header still counts four records, though the file holds just two.
    CutsTheFileShort
};
// What this program then does, to its row 1 (record A-3) or as a new row.
enum class Change { EditPrice, AddRow, DeleteRow };

// Copies the header and the records not marked deleted. It fits only the file of writeShared: four
// records go in and the count in byte 4 becomes 3.
QByteArray packed(const QByteArray &bytes)
{
    QByteArray out = bytes.first(kHeader);
    for (int r = 0; r < 4; ++r) {
        const QByteArray record = bytes.mid(kHeader + r * kRecordLength, kRecordLength);
        if (record[0] != '*')
            out += record;
    }
    out[4] = 3;
    return out + '\x1A';
}

// Plays the other program through a second opening in this process, or by writing the file
// directly. Gives false when the step could not be done, so that a test does not go on with an
// unchanged file.
bool actAsPeer(Peer peer, const QString &path)
{
    auto other = DbfTable::open(path, false);
    if (!other.table)
        return false;
    DbfTable &b = *other.table;
    switch (peer) {
    case Peer::AddsRow:
        return !b.appendRow(0, QString("B-1")).failed();
    case Peer::ChangesDescription:
        return !b.setValue(1, kDescript, QString("Oak chair")).failed();
    case Peer::ChangesPrice:
        return !b.setValue(1, kPrice, QString("31")).failed();
    case Peer::DeletesRow:
        return !b.deleteRow(1).failed();
    case Peer::PacksInPlace: {
        // Closes the peer's own opening before the file is written directly.
        other.table.reset();
        QFile file(path);
        const QByteArray bytes = fileBytes(path);
        // ReadWrite keeps the old contents, so the file stays the same one and the longer old tail
        // must be cut off. The packed table takes 225 + 3 * 89 + 1 = 493 bytes.
        return file.open(QIODevice::ReadWrite) && file.write(packed(bytes)) > 0 &&
               file.resize(file.pos());
    }
    case Peer::PacksIntoANewFile: {
        other.table.reset();
        QFile file(path + ".new");
        const bool written =
            file.open(QIODevice::WriteOnly) && file.write(packed(fileBytes(path))) > 0;
        // Closed before the move, so that the whole new table is on disk under its temporary name
        // first.
        file.close();
        return written && !platform::moveOver(file.fileName(), path).failed();
    }
    case Peer::CutsTheFileShort:
        other.table.reset();
        // Leaves 403 bytes, which ends the file right where the record of row 1 began.
        return QFile::resize(path, kHeader + 2 * kRecordLength);
    }
    return false;
}

Result change(DbfTable &table, Change change)
{
    switch (change) {
    case Change::EditPrice:
        return table.setValue(1, kPrice, QString("35"));
    case Change::AddRow:
        return table.appendRow(0, QString("A-9"));
    case Change::DeleteRow:
        return table.deleteRow(1);
    }
    return {};
}

// Stops at the first refusal. The result, 0 or 1, also serves as the exit code of the child job
// below.
int addRows(DbfTable &table, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        if (table.appendRow(0, prefix + QString::number(i)).failed())
            return 1;
    }
    return 0;
}

// Opens the table at arguments[0], tells the parent, and once it answers
// adds arguments[2] rows named arguments[1] and a number.
INKHOLD_CHILD_JOB(addRowsWhenTold)
{
    // Opens before reporting 'o', so the parent knows that this process has read the table before
    // any row is added.
    auto table = DbfTable::open(arguments[0], false);
    if (!table.table || !toParent('o') || fromParent() != 'g')
        return 1;
    return addRows(*table.table, arguments[1], arguments[2].toInt());
}

// Locks record 2 of the table at arguments[0], then its header, each until
// the parent says: at once ('n') or 200 ms later ('l').
INKHOLD_CHILD_JOB(holdRecordTwoThenTheHeader)
{
    const int fd = ::open(QFile::encodeName(arguments[0]).constData(), O_RDWR);
    for (const qint64 byte : {SharedTableWriter::recordLock(2), SharedTableWriter::kHeaderLock}) {
        // Waits 0 ms, so a lock that is already taken is reported as 'n' at once. The lock lives
        // for one turn of the loop: record 2 is freed before the header is locked, and the second
        // 'y' therefore tells the parent both things.
        const platform::FileLock lock(fd, byte, 1, platform::FileLock::Kind::Exclusive, 0ms);
        if (!toParent(lock.held() ? 'y' : 'n'))
            return 2;
        const char when = fromParent();
        // The lock is still held during this sleep, so the parent's change has to wait for it.
        if (when == 'l')
            QThread::msleep(200);
        else if (when != 'n')
            return 2;
    }
    return 0;
}

// Writes the table at arguments[0] as a program without locks would: the
// record of I-2 packed out and one of I-6 appended, the count unchanged.
INKHOLD_CHILD_JOB(packOutTheSecondAndAppend)
{
    const QString path = arguments[0];
    QByteArray bytes = fileBytes(path);
    // Copies the fifth record, I-5, before anything moves. Only its name is replaced, after the
    // flag byte, so I-6 keeps the description and price of I-5.
    QByteArray record = bytes.mid(kHeader + 4 * kRecordLength, kRecordLength);
    record.replace(1, 3, "I-6");
    bytes.remove(kHeader + kRecordLength, kRecordLength); // I-2 packed out
    // Four records are left after the removal, so this offset is the end of the last one, ahead of
    // whatever follows the records.
    bytes.insert(kHeader + 4 * kRecordLength, record);    // I-6 appended
    QFile file(path);
    // One record out and one in leaves the length as it was, so no old tail needs cutting off.
    return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() ? 0 : 1;
}

} // namespace

// Test data columns keep their values in QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(Peer)
Q_DECLARE_METATYPE(Change)

class SharedTableTest : public QObject
{
    Q_OBJECT
private slots:
    void changesOfTwoOpeningsDoNotUndoEachOther_data()
    {
        QTest::addColumn<Peer>("peer");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("refusal");   // empty: the change is written
        QTest::addColumn<QStringList>("after"); // the records once both are done
        QTest::addColumn<bool>("outdated");
        // Starts with a space because it is joined to the sentence that gives the reason.
        const QString notWritten =
            " The change was not written; the grid now shows the table as the file holds it.";
        const QString a1 = "A-1 Lamp 12.50", a2 = "*A-2 Desk 140.00", a4 = "A-4 Shelf 55.00";
        // The two changes touch different records, so both stand. The table is outdated even
        // though its own change was written, as the peer has added a row to the file.
        QTest::newRow("peer adds, this edits")
            << Peer::AddsRow << Change::EditPrice << QString()
            << QStringList{a1, a2, "A-3 Chair 35.00", a4, "B-1 <null> <null>"} << true;
        // Both openings started with four records. A-9 must go behind B-1; placed by the count
        // read at opening, it would overwrite it.
        QTest::newRow("both add")
            << Peer::AddsRow << Change::AddRow << QString()
            << QStringList{a1, a2, "A-3 Chair 30.00", a4, "B-1 <null> <null>", "A-9 <null> <null>"}
            << true;
        // The whole record must be as shown: another record may stand there now.
        QTest::newRow("peer changes a field, this another")
            << Peer::ChangesDescription << Change::EditPrice
            << "Another program has changed this record since it was shown." + notWritten
            << QStringList{a1, a2, "A-3 Oak chair 30.00", a4} << true;
        // The refusal names the field when the field being edited is itself the one that differs.
        QTest::newRow("both change the same field")
            << Peer::ChangesPrice << Change::EditPrice
            << "Another program has changed PRICE in this record since it was shown." + notWritten
            << QStringList{a1, a2, "A-3 Chair 31.00", a4} << true;
        QTest::newRow("peer deletes, this edits")
            << Peer::DeletesRow << Change::EditPrice
            << "Another program has deleted this record." + notWritten
            << QStringList{a1, a2, "*A-3 Chair 30.00", a4} << true;
        QTest::newRow("peer edits, this deletes")
            << Peer::ChangesPrice << Change::DeleteRow
            << "Another program has changed this record since it was shown." + notWritten
            << QStringList{a1, a2, "A-3 Chair 31.00", a4} << true;
        // Deleting a record that is already deleted is refused too, not taken as done.
        QTest::newRow("peer deletes, this deletes too")
            << Peer::DeletesRow << Change::DeleteRow
            << "Another program has deleted this record." + notWritten
            << QStringList{a1, a2, "*A-3 Chair 30.00", a4} << true;
        const QString removed = "Another program has removed records from the table, so its "
                                "rows no longer stand where they did." +
                                notWritten;
        QTest::newRow("peer packs in place, this edits")
            << Peer::PacksInPlace << Change::EditPrice << removed
            << QStringList{a1, "A-3 Chair 30.00", a4} << true;
        QTest::newRow("peer packs in place, this deletes")
            << Peer::PacksInPlace << Change::DeleteRow << removed
            << QStringList{a1, "A-3 Chair 30.00", a4} << true;
        // A new row does not depend on where the old ones stand, so it is added even after a pack,
        // behind the three records left.
        QTest::newRow("peer packs in place, this adds")
            << Peer::PacksInPlace << Change::AddRow << QString()
            << QStringList{a1, "A-3 Chair 30.00", a4, "A-9 <null> <null>"} << true;
        QTest::newRow("peer packs into a new file, this edits")
            << Peer::PacksIntoANewFile << Change::EditPrice
            << "Another program has replaced or removed the table file." + notWritten
            << QStringList{a1, "A-3 Chair 30.00", a4} << true;
        // Unlike after a pack in place, even a new row is refused: it could end up in the replaced
        // file, where nobody opening the path would find it.
        QTest::newRow("peer packs into a new file, this adds")
            << Peer::PacksIntoANewFile << Change::AddRow
            << "Another program has replaced or removed the table file." + notWritten
            << QStringList{a1, "A-3 Chair 30.00", a4} << true;
        const QString cut =
            "The table file is shorter than it was: another program has cut it short." + notWritten;
        // The empty list means that the records are not compared, since the header counts more
        // than the file holds. The bytes are still checked to be unchanged.
        QTest::newRow("peer cuts the file short, this edits")
            << Peer::CutsTheFileShort << Change::EditPrice << cut << QStringList() << true;
        QTest::newRow("peer cuts the file short, this deletes")
            << Peer::CutsTheFileShort << Change::DeleteRow << cut << QStringList() << true;
    }
    void changesOfTwoOpeningsDoNotUndoEachOther()
    {
        QFETCH(Peer, peer);
        QFETCH(Change, change);
        QFETCH(QString, refusal);
        QFETCH(QStringList, after);
        QFETCH(bool, outdated);
#ifdef Q_OS_WIN
        if (peer == Peer::PacksIntoANewFile)
            QSKIP("Windows refuses to rename a file over one that another program holds open");
#endif
        TestSandbox sandbox;
        const QString path = writeShared(sandbox);
        auto opened = DbfTable::open(path, false);
        DbfTable &a = *opened.table;
        QCOMPARE(a.value(1, 0), QVariant("A-3")); // shown, so cached before the peer acts
        QCOMPARE(a.fileChangedSinceRead(), false);

        QVERIFY(actAsPeer(peer, path));
        // The peer's change must be noticed before this opening attempts one of its own.
        QCOMPARE(a.fileChangedSinceRead(), true);
        // Taken after the peer has acted: a refused change must leave the peer's bytes exactly as
        // they are.
        const QByteArray before = fileBytes(path);
        // The local variable fetched above hides the function of the same name, hence the "::". A
        // written change has an empty text, which matches an empty refusal.
        QCOMPARE(::change(a, change).text(), refusal);
        QCOMPARE(a.isOutdated(), outdated);
        if (!refusal.isEmpty())
            QCOMPARE(fileBytes(path), before);
        if (!after.isEmpty())
            QCOMPARE(records(path), after);
        if (refusal.isEmpty() && change == Change::EditPrice) {
            // The row shows the record as written, a peer's change included.
            auto fresh = DbfTable::open(path, false);
            QCOMPARE(a.value(1, kDescript), fresh.table->value(1, kDescript));
        }
    }

    // The lock itself, taken by a second process: a change waits for it, and
    // is refused when it stays taken. Records are locked one by one.
    void aChangeWaitsForAnotherProcesssLock()
    {
        TestSandbox sandbox;
        const QString path = writeShared(sandbox);
        auto opened = DbfTable::open(path, false);
        DbfTable &a = *opened.table;
        // Bounds how long each refused change below waits for a lock.
        a.setLockWait(150ms);
        // Holds the lock of record 2 (row 1) until told, then the header's.
        ChildProcess holder("holdRecordTwoThenTheHeader", {path});
        QCOMPARE(holder.receive(), 'y');
        const QString busy = "Another program is changing the table at this moment. The change "
                             "was not written; try it again in a moment.";
        QCOMPARE(a.setValue(1, kPrice, QString("35")), Result::failure(busy));
        QCOMPARE(a.deleteRow(1), Result::failure(busy));
        // Being busy says nothing about the rows shown, so unlike the other refusals it does not
        // make the table outdated.
        QCOMPARE(a.isOutdated(), false);
        QCOMPARE(a.setValue(0, kPrice, QString("13")), Result()); // another record
        // Appending needs no lock on record 2, so it succeeds while that one is held.
        QCOMPARE(a.appendRow(0, QString("A-9")), Result());

        QVERIFY(holder.send('n')); // record lock freed, header lock taken
        QCOMPARE(holder.receive(), 'y');
        // Record 2 is free by now, so this refusal shows that an edit needs the header lock as
        // well as that of its record.
        QCOMPARE(a.setValue(1, kPrice, QString("35")), Result::failure(busy));
        QCOMPARE(a.appendRow(0, QString("A-10")), Result::failure(busy));

        // Freed while the change waits for it: the change goes through.
        a.setLockWait(10s);
        QElapsedTimer waited;
        // Started before the message is sent, so the holder's whole delay falls within the
        // measured time.
        waited.start();
        QVERIFY(holder.send('l')); // freed 200 ms from now
        QCOMPARE(a.setValue(1, kPrice, QString("35")), Result());
        // A change that did not wait would finish far sooner; the bound lies below 200 ms to leave
        // room for imprecise timing.
        QVERIFY(waited.elapsed() >= 150);
        QCOMPARE(holder.wait(), 0);
        // A-10 is missing because its append was refused, while the changes made to other records
        // under the first lock are there.
        QCOMPARE(records(path),
                 (QStringList{"A-1 Lamp 13.00", "*A-2 Desk 140.00", "A-3 Chair 35.00",
                              "A-4 Shelf 55.00", "A-9 <null> <null>"}));
    }

    // A program that writes without locks packs one record out and appends
    // one, the count unchanged: the record the row showed is elsewhere now,
    // and another one with the same price stands in its place.
    void anEditAfterAPackAndAnAppendIsRefused()
    {
        TestSandbox sandbox;
        const QString path = sandbox.path("Ledgerly.dbf");
        QList<FixtureRow> rows;
        // The prices are 1, 2, 3, 9 and 9. I-4 and I-5 share a price, so a check of the price
        // alone could not tell them apart.
        for (int i = 1; i <= 5; ++i)
            rows.append({{QString("I-%1").arg(i), QString("item %1").arg(i), i < 4 ? 1.0 * i : 9.0,
                          1.0, QString(), QString()}});
        QVERIFY(writeDbf(path, ledgerlyFields(), rows));
        auto opened = DbfTable::open(path, false);
        DbfTable &a = *opened.table;
        QCOMPARE(a.value(3, 0), QVariant("I-4")); // shown before the other program acts

        ChildProcess peer("packOutTheSecondAndAppend", {path});
        QCOMPARE(peer.wait(), 0);
        const QByteArray before = fileBytes(path);
        // The record at row 3 is now I-5, with the 9.00 that was shown for I-4, and the count and
        // file length are as before. Only comparing the whole record reveals the difference.
        QCOMPARE(a.setValue(3, kPrice, QString("12")),
                 Result::failure("Another program has changed this record since it was "
                                 "shown. The change was not written; the grid now shows "
                                 "the table as the file holds it."));
        QVERIFY(a.isOutdated());
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(records(path),
                 (QStringList{"I-1 item 1 1.00", "I-3 item 3 3.00", "I-4 item 4 9.00",
                              "I-5 item 5 9.00", "I-6 item 5 9.00"}));
    }

    void twoProcessesAddingAtOnceKeepEveryRow()
    {
        TestSandbox sandbox;
        const QString path = writeShared(sandbox);
        constexpr int kEach = 40;
        // Both open the table before either adds a row.
        ChildProcess child("addRowsWhenTold", {path, "C-", QString::number(kEach)});
        auto table = DbfTable::open(path, false);
        QVERIFY(table.table);
        // Once 'o' has arrived both sides have read a table of four records; 'g' then lets the
        // child add its rows while this process adds its own.
        QCOMPARE(child.receive(), 'o');
        QVERIFY(child.send('g'));
        QCOMPARE(addRows(*table.table, "P-", kEach), 0);
        QCOMPARE(child.wait(), 0);

        const ReadBack back = readDbf(path);
        // Rows written over one another would lower this count or lose a name, so the count and
        // the names are both checked.
        QCOMPARE(back.records, 4 + 2 * kEach);
        QSet<QString> ids;
        for (const QStringList &values : back.values)
            ids.insert(values[0]);
        for (int i = 0; i < kEach; ++i) {
            QVERIFY(ids.contains(QString("P-%1").arg(i)));
            QVERIFY(ids.contains(QString("C-%1").arg(i)));
        }
        // 84 records make 225 + 84 * 89 + 1 = 7702 bytes: no gaps between records and a single
        // byte after the last.
        QCOMPARE(fileBytes(path).size(), kHeader + (4 + 2 * kEach) * kRecordLength + 1);
    }
};

// These tests show no window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(SharedTableTest)
#include "SharedTableTest.moc"
