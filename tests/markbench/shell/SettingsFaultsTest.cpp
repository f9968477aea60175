// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Main.h"

#include <QDir>
#include <QScreen>
#include <QTest>

using namespace markbench;

using namespace platform;

// Whatever the settings store holds, the workbench starts, works and closes.
class SettingsFaultsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row too, so a row that leaves a window open is reported under its own
    // name.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // The values are strings because the store holds text, which lets a row contain what no
    // integer could. The "beyond int" row spoils only Top, with a number too large for 32 bits,
    // and leaves the other three values ordinary.
    void oddPositionsStillGiveAReachableWindow_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("huge") << "99999999"
                              << "99999999"
                              << "99999999"
                              << "99999999";
        QTest::newRow("negative") << "-99999"
                                  << "-99999"
                                  << "-5"
                                  << "-5";
        QTest::newRow("not numbers") << "top"
                                     << "1e3"
                                     << ""
                                     << "0x10";
        QTest::newRow("beyond int") << "99999999999999"
                                    << "0"
                                    << "7665"
                                    << "5790";
    }
    void oddPositionsStillGiveAReachableWindow()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QString, width);
        QFETCH(QString, height);
        WorkbenchFixture f;
        // The values must be in the store before start(), which is where the main window is
        // created from it.
        f.settings->write("Pos", "Top", top);
        f.settings->write("Pos", "Left", left);
        f.settings->write("Pos", "Width", width);
        f.settings->write("Pos", "Height", height);
        frmMain &main = f.start();
        const QRect desktop = QGuiApplication::primaryScreen()->availableVirtualGeometry();
        // An overlap with the desktop is enough here, since the window may be partly outside it;
        // the size, however, must fit completely.
        QVERIFY(desktop.intersects(main.geometry()));
        QVERIFY(main.width() <= desktop.width());
        QVERIFY(main.height() <= desktop.height());
        main.NewDocumentWindow();
        QVERIFY(main.close());
        // The "not numbers" row starts with an empty Width, so a value here shows that closing
        // wrote a usable one back.
        QVERIFY(!f.settings->read("Pos", "Width").isEmpty());
    }

    void workingFolderThatIsAFileGivesTheProgramFolder()
    {
        WorkbenchFixture f;
        const QString before = QDir::currentPath();
        // The path exists but is a plain file, so a check for existence alone would accept it.
        f.settings->write("Misc", "CurDir", f.sandbox.writeFile("plain.txt", "x"));
        applyWorkingFolder(*f.settings);
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
        // The current folder belongs to the whole process, so it is put back for the tests that
        // follow.
        QDir::setCurrent(before);
    }

    void moreThanFourRecentKeysShowFourAndPushLeavesTheRestAlone()
    {
        WorkbenchFixture f;
        // Stores Recent0 to Recent5, two more than the menu has items for.
        for (int i = 0; i < 6; ++i)
            f.settings->write("RecentFiles", "Recent" + QString::number(i),
                              "/r/" + QString::number(i));
        frmMain &main = f.start();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(main.mnurecent[i]->data().toString(), "/r/" + QString::number(i));
        const QString path = f.sandbox.writeFile("new.htm", "n");
        f.open(path);
        // The new path moves the others down by one: the menu now holds new.htm, /r/0, /r/1 and
        // /r/2, and /r/3 falls off the end. Recent4 lies beyond the four that are managed and
        // keeps its old value.
        QCOMPARE(main.mnurecent[0]->data().toString(), path);
        QCOMPARE(main.mnurecent[3]->data().toString(), QString("/r/2"));
        QCOMPARE(f.settings->read("RecentFiles", "Recent4"), QString("/r/4"));
        QVERIFY(main.close());
    }
};

QTEST_MAIN(SettingsFaultsTest)
#include "SettingsFaultsTest.moc"
