// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace markbench;

using namespace platform;
using inkhold::test::TestSandbox;

namespace {

// Makes the named non-regular file in the sandbox (a FIFO, a link to one) or
// returns the system path as it stands.
QString nonRegularFile(const TestSandbox &sandbox, const QString &kind)
{
    // A kind that starts with a slash, such as "/dev/zero", is already a path, so nothing is made
    // in the sandbox for it.
    if (kind.startsWith(u'/'))
        return kind;
    const QString fifo = sandbox.path("page.html");
    // mkfifo() only creates the name and does not open it, so this cannot block. A FIFO left by an
    // earlier call is used again; a failure gives an empty string, which onlyRegularFilesOpen()
    // checks for.
    if (!QFileInfo::exists(fifo) && ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return {};
    if (kind == "fifo")
        return fifo;
    const QString link = sandbox.path("link.html");
    QFile::link(fifo, link);
    return link;
}

} // namespace

// Drives the real menu items with paths that are not regular files, then checks the message boxes
// the sandbox recorded and the state of the document slots. The last test checks a regular file
// with two names.
class NonRegularFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Qt Test runs this after each data row, so every test has to end with its windows closed.
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // Neither File > Open nor a recent item waits on a FIFO or reads a device
    // or kernel file without end.
    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("recent");
        // Two ways of opening times four kinds give eight rows, with tags such as "fifo, recent
        // item".
        for (const bool recent : {false, true}) {
            const char *through = recent ? "recent item" : "File > Open";
            for (const char *kind : {"fifo", "link to fifo", "/dev/zero", "/proc/self/maps"})
                QTest::addRow("%s, %s", kind, through) << QString(kind) << recent;
        }
    }
    void onlyRegularFilesOpen()
    {
        QFETCH(QString, kind);
        QFETCH(bool, recent);
        WorkbenchFixture f;
        const QString path = nonRegularFile(f.sandbox, kind);
        QVERIFY(!path.isEmpty());
        // Stored before start(), because the recent item is triggered with no other step to fill
        // it.
        if (recent)
            f.settings->write("RecentFiles", "Recent0", path);
        frmMain &main = f.start();
        {
            // The inner block limits the watchdog to the call that could hang; the checks below
            // run without it.
            inkhold::test::Watchdog watchdog;
            if (recent)
                main.mnurecent[0]->trigger();
            else
                f.open(path);
        }
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't open file: " + path);
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::None);
        QCOMPARE(main.lastSlot(), -1);
        // A refused path is not added to the recent list, and one already there stays.
        QCOMPARE(f.settings->read("RecentFiles", "Recent0"), recent ? path : QString());
        main.close();
    }

    void saveRefusesAFifoOrDevice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("/dev/null") << "/dev/null";
    }
    void saveRefusesAFifoOrDevice()
    {
        QFETCH(QString, kind);
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString target = nonRegularFile(f.sandbox, kind);
        main.NewDocumentWindow();
        f.doc(0)->setText("typed");
        f.sandbox.fileDialog.queuePath(target);
        {
            inkhold::test::Watchdog watchdog;
            WorkbenchFixture::item(f.doc(0), "mnuSaveas")->trigger();
        }
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, QString("Not a regular file"));
        QVERIFY(f.sandbox.dialogs.boxes[0].icon == MsgIcon::Exclamation);
        // The refused save leaves the document changed and unnamed, as it was before.
        QVERIFY(main.documentSlot(0).changed);
        QVERIFY(main.documentSlot(0).fileName.isEmpty());
        // The document still counts as changed, so the answer is queued before close() can ask
        // about saving.
        f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        main.close();
    }

    // Save rewrites the file the user opened, so every name it has shows the
    // new text.
    void saveReachesEveryLinkOfTheFile()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("page.htm", "old\r\n");
        const QString twin = f.sandbox.path("twin.htm");
        // A hard link gives the same file a second name. A save that wrote a new file and renamed
        // it over page.htm would leave the old text in twin.htm.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()) ==
                0);
        frmDoc *doc = f.open(path);
        QVERIFY(doc);
        // Typing replaces the whole selection, old line end included; the "\r\n" expected below is
        // the one Save adds.
        doc->Text1->selectAll();
        QTest::keyClicks(doc->Text1, "new");
        WorkbenchFixture::item(doc, "mnuSave")->trigger();
        QVERIFY(f.sandbox.dialogs.boxes.isEmpty());
        QCOMPARE(TestSandbox::readFile(path), QByteArray("new\r\n"));
        QCOMPARE(TestSandbox::readFile(twin), QByteArray("new\r\n"));
        main.close();
    }
};

QTEST_MAIN(NonRegularFilesTest)
#include "NonRegularFilesTest.moc"
