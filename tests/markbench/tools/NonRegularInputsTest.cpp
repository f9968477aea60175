// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/frmDupe.h"
#include "markbench/tools/jumpstart/frmJump.h"
#include "markbench/tools/tagstripper/frmStrip.h"
#include "tests/support/Watchdog.h"
#include "tests/support/WorkbenchFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace markbench;

using namespace platform;

// The page tools read their inputs whatever their size, but a FIFO is never
// waited on and a device never read: each is a file the tool cannot open.
class NonRegularInputsTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void nonRegularFilesAreRefused_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("kind");
        // Four ways in times two kinds gives eight rows. The tool words are compared again in the
        // test body, so both places must change together.
        for (const char *tool : {"strip", "dupe", "jump header", "jump load"}) {
            for (const char *kind : {"fifo", "/dev/zero"})
                QTest::addRow("%s, %s", tool, kind) << QString(tool) << QString(kind);
        }
    }
    void nonRegularFilesAreRefused()
    {
        QFETCH(QString, tool);
        QFETCH(QString, kind);
        WorkbenchFixture f;
        f.start();
        // For the device the kind is already the path; for a FIFO one is made in the sandbox
        // below.
        QString path = kind;
        if (kind == "fifo") {
            path = f.sandbox.path("page.html");
            // Nothing in the test opens the other end, so a plain blocking open for reading would
            // wait for good.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
        // A regular file as the second input, so the one refusal must be about the path under
        // test.
        const QString other = f.sandbox.writeFile("other.html", "<B>");
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            // Lives as long as this handler and so covers the clicks below, where the tool tries
            // its input.
            inkhold::test::Watchdog watchdog;
            if (auto *strip = qobject_cast<frmStrip *>(&dialog)) {
                strip->txtInput->setText(path);
                QTest::mouseClick(strip->cmdStrip, Qt::LeftButton);
                // The refusal leaves the dialog open, so Cancel is needed to end it.
                QTest::mouseClick(strip->cmdCancel, Qt::LeftButton);
            } else if (auto *dupe = qobject_cast<frmDupe *>(&dialog)) {
                dupe->txtFile1->setText(path);
                dupe->txtFile2->setText(other);
                QTest::mouseClick(dupe->cmdOk, Qt::LeftButton);
                QTest::mouseClick(dupe->cmdCancel, Qt::LeftButton);
            } else if (auto *jump = qobject_cast<frmJump *>(&dialog)) {
                if (tool == "jump header") {
                    // The header's path is only tried on Ok, which also closes the dialog, so no
                    // Cancel follows.
                    jump->txtHeader->setText(path);
                    QTest::mouseClick(jump->cmdOk, Qt::LeftButton);
                } else {
                    // Queued first, because the Load command takes its path from the file dialog.
                    f.sandbox.fileDialog.queuePath(path);
                    jump->mnuLoad->trigger();
                    QTest::mouseClick(jump->cmdCancel, Qt::LeftButton);
                }
            }
        });
        const char *item = tool == "strip" ? "mnuStrip" : tool == "dupe" ? "mnuDupe" : "mnuJump";
        QAction *action = f.mainItem(item);
        QVERIFY(action);
        action->trigger();
        // Exactly one message: the refusal is neither silent nor repeated.
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't open file: " + path);
        // Only Jump Start's Ok goes on to build its page without the header.
        QCOMPARE(f.main->lastSlot(), tool == "jump header" ? 0 : -1);
        // The page built in slot 0 raises a question when the main window closes, so the answer
        // must be queued before close(). In the other rows no document is open and no answer is
        // queued.
        if (f.main->lastSlot() == 0)
            f.sandbox.dialogs.queueAnswer(MsgAnswer::No);
        f.main->close();
    }
};

QTEST_MAIN(NonRegularInputsTest)
#include "NonRegularInputsTest.moc"
