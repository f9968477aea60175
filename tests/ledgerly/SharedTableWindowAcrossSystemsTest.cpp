// SPDX-License-Identifier: MIT
#include "ledgerly/frmSimpleExport.h"
#include "ledgerly/grid/DataControl.h"
#include "ledgerly/grid/DataGrid.h"
#include "ledgerly/grid/TableModel.h"
#include "ledgerly/table/SharedTableWriter.h"
#include "platform/core/FileLock.h"
#include "platform/testing/ScriptedDialogs.h"
#include "tests/ledgerly/fixture/DbfFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/Wine.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <fcntl.h>

// The program's window on this system and the Windows build's under Wine, on
// one table at the same time: what each writes through its grid the other's
// grid shows once it reads the table again, and nothing either wrote is lost.

using namespace ledgerly;
using namespace inkhold::test;
using namespace std::chrono_literals;

namespace {

constexpr int kDescript = 1;
constexpr int kEach = 40; // records each window adds, half before meeting the other, half after
const QString kBusy = "Another program is changing the table at this moment. The change was not "
                      "written; try it again in a moment.";

// Every box the window showed, to stderr; true when there was none.
bool noBoxes(const platform::ScriptedDialogs &dialogs)
{
    for (const platform::ScriptedDialogs::Box &box : dialogs.boxes)
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
    return dialogs.boxes.isEmpty();
}

// Whether the grid shows the records named prefix and 0 to count - 1 once
// each, and grid row row's description as the last one written.
bool showsEveryChange(TableModel &m, const QString &prefix, qint64 row, int count)
{
    QHash<QString, int> seen;
    const qint64 records = m.countGridRows() - 1; // the new-record row is none
    for (qint64 r = 0; r < records; ++r)
        ++seen[m.gridData(r, 0, Qt::DisplayRole).toString()];
    const QString shown = m.gridData(row, kDescript, Qt::DisplayRole).toString();
    bool whole = shown == prefix + "edit" + QString::number(count - 1);
    if (!whole)
        std::fprintf(stderr, "grid row %lld shows %s\n", static_cast<long long>(row),
                     qPrintable(shown));
    for (int i = 0; i < count; ++i) {
        const QString id = prefix + QString::number(i);
        if (seen.value(id) != 1) {
            std::fprintf(stderr, "%s shows %d times\n", qPrintable(id), seen.value(id));
            whole = false;
        }
    }
    return whole;
}

// Types value into the cell of grid row row and column, as the grid's editor
// hands it to the model, and lets the window do what follows, as its event
// loop would before the user's next key.
bool typeInto(frmSimpleExport &w, qint64 row, int column, const QString &value)
{
    w.DBGrid1->setTopRow(row);
    TableModel &m = *w.DBGrid1->tableModel();
    const bool taken = m.setData(m.index(int(row - m.top()), column), value, Qt::EditRole);
    QCoreApplication::processEvents();
    return taken;
}

// Adds records prefix + first to prefix + last - 1 through the window's
// new-record row, after each changing the description of grid row row.
bool addAndEdit(frmSimpleExport &w, const QString &prefix, qint64 row, int first, int last)
{
    for (int i = first; i < last; ++i) {
        // Into the grid, as a click is, then to its last row.
        TableModel &m = *w.DBGrid1->tableModel();
        w.DBGrid1->setCurrentIndex(m.index(0, 0));
        QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
        const qint64 newRow = m.gridRow(w.DBGrid1->currentIndex().row());
        if (!m.isNewGridRow(newRow)) {
            std::fprintf(stderr, "Ctrl+End went to grid row %lld, no new-record row\n",
                         static_cast<long long>(newRow));
            return false;
        }
        if (!typeInto(w, newRow, 0, prefix + QString::number(i)) ||
            !typeInto(w, row, kDescript, prefix + "edit" + QString::number(i))) {
            std::fprintf(stderr, "the grid did not take change %d\n", i);
            return false;
        }
    }
    return true;
}

// Opens the program's window on the folder arguments[0] and, each time the
// parent says so, adds half of arguments[3] records named arguments[1] and a
// number through its grid, after each changing the description of grid row
// arguments[2]: the second half after both windows wrote the first. When the
// parent says the other window is done too, presses the data control's first
// button, as a user would to see what others wrote, and checks that the grid
// shows both windows' changes, the other's named arguments[4] and row
// arguments[5], and that no box was shown.
INKHOLD_WINDOW_CHILD_JOB(addAndEditInWindowThenCheck)
{
    const QString prefix = arguments[1];
    const qint64 row = arguments[2].toLongLong();
    const int count = arguments[3].toInt();
    platform::ScriptedDialogs dialogs;
    frmSimpleExport w(arguments[0]);
    w.show();
    if (w.DBGrid1->tableModel()->countGridRows() != 4 || !toParent('o') || fromParent() != 'g')
        return 1;
    if (!addAndEdit(w, prefix, row, 0, count / 2) || !toParent('h') || fromParent() != 'g' ||
        !addAndEdit(w, prefix, row, count / 2, count)) {
        noBoxes(dialogs); // a refused change's box says why
        return 2;
    }
    if (!toParent('d') || fromParent() != 'c')
        return 1;
    w.Data1->findChild<QToolButton *>("moveFirst")->click();
    TableModel &m = *w.DBGrid1->tableModel();
    const bool both = showsEveryChange(m, prefix, row, count) &&
                      showsEveryChange(m, arguments[4], arguments[5].toLongLong(), count);
    return noBoxes(dialogs) && both ? 0 : 3;
}

// Locks the record of grid row 1 of the table at arguments[0], as a program
// changing it does, until the parent says.
INKHOLD_CHILD_JOB(changeRecordTwo)
{
    const int fd = ::open(QFile::encodeName(arguments[0]).constData(), O_RDWR);
    const platform::FileLock lock(fd, SharedTableWriter::recordLock(1), 1,
                                  platform::FileLock::Kind::Exclusive, 0ms);
    return toParent(lock.held() ? 'y' : 'n') && fromParent() ? 0 : 1;
}

// In the program's window on the folder arguments[0], changes the
// descriptions of grid rows 1 and 0, telling the parent of each whether it was
// written ('w') or refused with the program's box that the record is busy
// ('b').
INKHOLD_WINDOW_CHILD_JOB(changeRowsOneAndZeroInWindow)
{
    platform::ScriptedDialogs dialogs;
    frmSimpleExport w(arguments[0]);
    w.show();
    if (!noBoxes(dialogs))
        return 1;
    if (typeInto(w, 1, kDescript, "changed")) {
        std::fprintf(stderr, "a busy record was changed\n");
        return 2;
    }
    if (!QTest::qWaitFor([&] { return !dialogs.boxes.isEmpty(); }))
        return 2;
    const platform::ScriptedDialogs::Box box = dialogs.boxes.takeFirst();
    if (box.text != kBusy || box.title != "Tallyport" ||
        box.icon != platform::MsgIcon::Exclamation) {
        std::fprintf(stderr, "box: %s (%s)\n", qPrintable(box.text), qPrintable(box.title));
        return 2;
    }
    if (!toParent('b'))
        return 1;
    const bool written = typeInto(w, 0, kDescript, "changed");
    return noBoxes(dialogs) && toParent(written ? 'w' : 'e') ? 0 : 3;
}

QStringList launcher()
{
    return wineLauncher("tests/ledgerly/SharedTableWindowAcrossSystemsTest");
}

} // namespace

class SharedTableWindowAcrossSystemsTest : public QObject
{
    Q_OBJECT
public:
    SharedTableWindowAcrossSystemsTest() { runWindowJobWhenAsked(); }

private slots:
    void initTestCase()
    {
        if (const QString absent = wineAbsence(launcher()); !absent.isEmpty())
            QSKIP(qPrintable(absent));
    }

    // Both windows add records and change one of their own at the same time;
    // each then shows every change of both, once, and so does the file.
    void eachWindowShowsTheOthersChangesAndNoneIsLost()
    {
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        const QString folder = sandbox.dir.path();
        const QString n = QString::number(kEach);
        ChildProcess here("addAndEditInWindowThenCheck", {folder, "L-", "0", n, "W-", "1"});
        ChildProcess wine("addAndEditInWindowThenCheck",
                          {winePath(folder), "W-", "1", n, "L-", "0"}, launcher());
        QVERIFY(bothSayThenTell(here, wine, 'o', 'g'));
        QVERIFY(bothSayThenTell(here, wine, 'h', 'g'));
        QVERIFY(bothSayThenTell(here, wine, 'd', 'c'));
        QCOMPARE(here.wait(), 0);
        QCOMPARE(wine.wait(), 0);

        const ReadBack back = readDbf(path);
        QCOMPARE(back.records, 3 + 2 * kEach);
        QHash<QString, int> stored;
        for (const QStringList &record : back.values)
            ++stored[record[0]];
        for (int i = 0; i < kEach; ++i) {
            QCOMPARE(stored.value("L-" + QString::number(i)), 1);
            QCOMPARE(stored.value("W-" + QString::number(i)), 1);
        }
        const QString last = QString::number(kEach - 1);
        QCOMPARE(back.values[0][kDescript], "L-edit" + last);
        QCOMPARE(back.values[1][kDescript], "W-edit" + last);
        QCOMPARE(back.values[2][kDescript], QString("Chair"));
    }

    // A record one system is changing is refused in the other's window with
    // the program's box; the next record is written.
    void aRecordBeingChangedOnOneSystemIsBusyInTheOthersWindow_data()
    {
        QTest::addColumn<bool>("wineChanges");
        QTest::newRow("changed under Wine, refused here") << true;
        QTest::newRow("changed here, refused under Wine") << false;
    }
    void aRecordBeingChangedOnOneSystemIsBusyInTheOthersWindow()
    {
        QFETCH(bool, wineChanges);
        TestSandbox sandbox;
        const QString path = writeThreeItems(sandbox);
        const QString folder = sandbox.dir.path();
        const QStringList wine = launcher();
        ChildProcess holder("changeRecordTwo", {wineChanges ? winePath(path) : path},
                            wineChanges ? wine : QStringList());
        QCOMPARE(holder.receive(), 'y');
        ChildProcess window("changeRowsOneAndZeroInWindow",
                            {wineChanges ? folder : winePath(folder)},
                            wineChanges ? QStringList() : wine);
        QCOMPARE(window.receive(), 'b');
        QCOMPARE(window.receive(), 'w');
        QCOMPARE(window.wait(), 0);
        QVERIFY(holder.send('n'));
        QCOMPARE(holder.wait(), 0);
        const ReadBack back = readDbf(path);
        QCOMPARE(back.values[0][kDescript], QString("changed"));
        QCOMPARE(back.values[1][kDescript], QString("Desk"));
    }
};

QTEST_MAIN(SharedTableWindowAcrossSystemsTest)
#include "SharedTableWindowAcrossSystemsTest.moc"
