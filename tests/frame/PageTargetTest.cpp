// SPDX-License-Identifier: MIT
#include "FrameFixture.h"
#include "tests/support/Watchdog.h"

#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace frame;

// "make frame" writes a page file: a FIFO is not waited on and a device does
// not swallow the page as if it had been written.
class PageTargetTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row, so a window or message box left open fails the row that left it.
    void cleanup() { QCOMPARE(inkhold::test::visibleTopLevelWindows(), QStringList()); }

    void specialTargetsAreRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link";
        QTest::newRow("/dev/null") << "/dev/null";
    }
    void specialTargetsAreRefused()
    {
        QFETCH(QString, target);
        FrameFixture program;
        const QString fifo = program.sandbox.path("page.htm");
        // The FIFO and the link to it are made in every row, so the last check also holds for the
        // /dev/null row, where the FIFO is only a bystander.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(QFile::link(fifo, program.sandbox.path("link")));
        LayoutWindow *window = program.openColumns();
        program.chooseSource(window, "frame1menu", "menu.htm");
        program.chooseSource(window, "frame2menu", "main.htm");
        {
            // Opening a FIFO for writing blocks until someone reads it, and nobody does here, so
            // the watchdog covers just this call.
            inkhold::test::Watchdog watchdog;
            program.makeFrame(window, target.startsWith('/') ? target
                                      : target == "fifo"     ? fifo
                                                             : program.sandbox.path(target));
        }
        QCOMPARE(program.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(program.sandbox.dialogs.boxes[0].text, QString("illegal file name or path"));
        QVERIFY(window->isVisible());
        // The FIFO must still be a FIFO: neither removed nor replaced by a regular page file of
        // the same name.
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        window->close();
    }
};

QTEST_MAIN(PageTargetTest)
#include "PageTargetTest.moc"
