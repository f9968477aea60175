// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/Main.h"
#include "markbench/shell/frmSplash.h"
#include "platform/desktop/Twips.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace markbench;

using namespace platform;

// Checks how the main window starts, what it restores from and writes to the settings store, and
// how it closes, along with the splash window and the menu bar. Most tests write settings first,
// then call start() on the fixture, act on the window, close it and read the store again. Stored
// positions and sizes are in twips, while the widgets work in pixels, so expected values go
// through the twips helpers. Tests that change the process-wide current folder depend on the order
// of their calls, since closing the window stores that folder for the next run.
static QStringList menuBarTitles(QMainWindow &window)
{
    QStringList titles;
    for (const QAction *action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

class WorkbenchStartupTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void firstRunOpensAtDefaultsWithRecentItemsHidden()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        QCOMPARE(main.windowTitle(), QString("Markwright Studio"));
        QCOMPARE(main.pos(), twipsPoint(0, 0));
        // At 96 dpi a pixel is 15 twips, so the default size is 511 by 386 pixels.
        QCOMPARE(main.size(), twipsSize(7665, 5790));
        QVERIFY(!main.sep->isVisible());
        for (QAction *item : main.mnurecent)
            QVERIFY(!item->isVisible());
        QCOMPARE(menuBarTitles(main), (QStringList{"&File", "&Tools", "&Help"}));
    }

    // The last column matters for items that exist but stay hidden: Options, and the recent-file
    // item, which keeps its placeholder caption while the list is empty.
    void mainMenuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("visible");
        QTest::newRow("new") << "mnuNew"
                             << "&New" << QKeySequence() << true;
        QTest::newRow("open") << "mnuOpen"
                              << "&Open" << QKeySequence("Ctrl+O") << true;
        QTest::newRow("exit") << "mnuExit"
                              << "E&xit" << QKeySequence() << true;
        QTest::newRow("dupe") << "mnuDupe"
                              << "&Duplicate Tag Finder" << QKeySequence() << true;
        QTest::newRow("jump") << "mnuJump"
                              << "&Jump Start" << QKeySequence() << true;
        QTest::newRow("strip") << "mnuStrip"
                               << "&Tag Stripper" << QKeySequence() << true;
        QTest::newRow("options") << "mnuOptions"
                                 << "&Options..." << QKeySequence() << false;
        QTest::newRow("about") << "mnuAbout"
                               << "&About" << QKeySequence() << true;
        // The object name contains the index in brackets, and the lookup needs it spelled exactly
        // so.
        QTest::newRow("recent0") << "mnurecent(0)"
                                 << "recent0" << QKeySequence() << false;
    }
    void mainMenuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, visible);
        WorkbenchFixture f;
        f.start();
        QAction *action = f.mainItem(name.toLatin1().constData());
        // The lookup gives null for an unknown name, so this stops the test before the pointer is
        // used.
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isVisible(), visible);
    }

    void positionIsStoredOnlyInTheNormalState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("stored");
        QTest::newRow("normal") << int(Qt::WindowNoState) << true;
        QTest::newRow("maximized") << int(Qt::WindowMaximized) << false;
        QTest::newRow("minimized") << int(Qt::WindowMinimized) << false;
    }
    void positionIsStoredOnlyInTheNormalState()
    {
        QFETCH(int, state);
        QFETCH(bool, stored);
        WorkbenchFixture f;
        // Stored as twips and written before start(), so that the window opens with them: at 96
        // dpi a Top of 150 is 10 pixels and a Left of 300 is 20.
        for (auto [key, value] :
             {std::pair{"Top", "150"}, {"Left", "300"}, {"Width", "9000"}, {"Height", "6000"}})
            f.settings->write("Pos", key, value);
        frmMain &main = f.start();
        QCOMPARE(main.pos(), twipsPoint(300, 150));
        QCOMPARE(main.size(), twipsSize(9000, 6000));
        // The new size is set while the window is still normal. A maximized or minimized window
        // must then leave 9000 by 6000 in the store, so neither 8100 by 4500 nor the size of the
        // special state may appear there.
        main.resize(twipsSize(8100, 4500));
        main.setWindowState(Qt::WindowStates(state));
        QVERIFY(main.close());
        QCOMPARE(f.settings->read("Pos", "Width"), stored ? QString("8100") : QString("9000"));
        QCOMPARE(f.settings->read("Pos", "Height"), stored ? QString("4500") : QString("6000"));
        // Unlike the position, the current folder is stored in all three states.
        QCOMPARE(f.settings->read("Misc", "CurDir"), QDir::currentPath());
    }

    // Each key falls back on its own: the bad Width takes its default while the valid Left beside
    // it is still used.
    void positionThatIsNotANumberUsesItsDefault()
    {
        WorkbenchFixture f;
        f.settings->write("Pos", "Width", "wide");
        f.settings->write("Pos", "Left", "600");
        frmMain &main = f.start();
        QCOMPARE(main.width(), twipsToPixelsX(7665));
        QCOMPARE(main.x(), twipsToPixelsX(600));
        main.close();
    }

    void brokenSettingsFilesNeitherStopStartNorClose_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("garbage") << 0;
        QTest::newRow("a folder in its place") << 1;
    }
    // Does without WorkbenchFixture, which opens its store while it is constructed; here the
    // damage must be in place before atFile() runs.
    void brokenSettingsFilesNeitherStopStartNorClose()
    {
        QFETCH(int, kind);
        inkhold::test::TestSandbox sandbox;
        const QString file = sandbox.path("Inkhold.conf");
        // The explicit length is needed because the data contains a zero byte, at which a plain C
        // string would end.
        if (kind == 0)
            sandbox.writeFile("Inkhold.conf", QByteArray("\xff\0[Pos]\nTop=\x01\n[[\n=\n", 18));
        else
            QDir(sandbox.dir.path()).mkdir("Inkhold.conf");
        auto settings = SettingsStore::atFile(file);
        {
            // The inner block destroys the window before the file is checked, while the settings
            // object it refers to lives on.
            frmMain main(*settings);
            main.show();
            QVERIFY(main.width() > 0);
            main.NewDocumentWindow();
            QVERIFY(main.close());
        }
        // Closing must not replace the folder with a file, nor the other way round.
        QCOMPARE(QFileInfo(file).isDir(), kind == 1);
    }

    // Goes through three states of the stored folder: not set, existing and vanished. The first
    // and last both lead to the program folder.
    void workingFolderComesFromTheStore()
    {
        WorkbenchFixture f;
        const QString before = QDir::currentPath();
        applyWorkingFolder(*f.settings);
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
        f.settings->write("Misc", "CurDir", f.sandbox.dir.path());
        applyWorkingFolder(*f.settings);
        // The temporary folder may be reached through a symbolic link, so the canonical path is
        // compared with the current one.
        QCOMPARE(QDir::currentPath(), QDir(f.sandbox.dir.path()).canonicalPath());
        f.settings->write("Misc", "CurDir", f.sandbox.path("vanished"));
        applyWorkingFolder(*f.settings);
        QCOMPARE(QDir::currentPath(), QCoreApplication::applicationDirPath());
        QDir::setCurrent(before);
    }

    // The folder the user last opened a file in is where the next run starts.
    void workingFolderFollowsTheUserAcrossARestart()
    {
        WorkbenchFixture f;
        QVERIFY(QDir(f.sandbox.dir.path()).mkdir("pages"));
        const QString folder = QDir(f.sandbox.path("pages")).canonicalPath();
        const QString page = f.sandbox.writeFile("pages/index.html", "<p>");
        frmMain &first = f.start();
        QVERIFY(f.open(page));
        // Shows that the dialog did not already start in the pages folder, so finding it there
        // later is the effect of opening the file.
        QVERIFY(f.sandbox.fileDialog.shown[0].startFolder != folder);
        QVERIFY(first.close());
        QCOMPARE(QDir(f.settings->read("Misc", "CurDir")).canonicalPath(), folder);

        // A new run starts wherever it is started from.
        QDir::setCurrent(QDir::rootPath());
        // The current folder is now the root, so the pages folder can only come from the store.
        applyWorkingFolder(*f.settings);
        // start() replaces the fixture's main window and destroys the earlier one, so first must
        // not be used from here on.
        frmMain &second = f.start();
        // Only the folder the dialog starts in matters, so it is cancelled and no document opens.
        f.sandbox.fileDialog.queueCancel();
        f.mainItem("mnuOpen")->trigger();
        QCOMPARE(f.sandbox.fileDialog.shown.size(), 2);
        QCOMPARE(QDir(f.sandbox.fileDialog.shown[1].startFolder).canonicalPath(), folder);
        QVERIFY(second.close());
    }

    void splashShowsVersionAndClosesItselfAfterThreeSeconds()
    {
        frmSplash splash;
        QCOMPARE(splash.lblVersion->text(), QString::fromUtf8("Version 1.0  ß1"));
        // The timer is already running before show(), so the three seconds count from
        // construction.
        QCOMPARE(splash.Timer1->interval(), 3000);
        QVERIFY(splash.Timer1->isActive());
        QCOMPARE(splash.Command1->text(), QString("&Ok"));
        // ftrap lies outside the visible area yet holds the focus once the window is shown, so the
        // Ok button does not have it.
        QVERIFY(!splash.rect().contains(splash.ftrap->geometry()));
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(QApplication::focusWidget(), splash.ftrap);
        // Allows far more than the three seconds of the timer, so a slow machine does not fail the
        // test.
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 8000);
    }

    void aboutShowsTheSplashEachTimeAndOkClosesIt()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        QStringList versions;
        for (int i = 0; i < 2; ++i) {
            // The handlers are registered before the menu items are triggered because trigger()
            // does not return while the modal dialog is open; the click inside the handler is what
            // ends it. The cast is unchecked and relies on the dialog being a frmSplash.
            f.sandbox.dialogs.onModal([&](QDialog &d) {
                auto &splash = static_cast<frmSplash &>(d);
                versions << splash.lblVersion->text();
                QTest::mouseClick(splash.Command1, Qt::LeftButton);
                QVERIFY(!splash.isVisible());
            });
        }
        f.mainItem("mnuAbout")->trigger();
        main.NewDocumentWindow();
        // The document's own About item must lead to the same dialog as the one in the main
        // window.
        WorkbenchFixture::item(f.doc(0), "mnuAbout")->trigger();
        QCOMPARE(f.sandbox.dialogs.modalDialogs, (QStringList{"frmSplash", "frmSplash"}));
        QCOMPARE(versions, QStringList(2, QString::fromUtf8("Version 1.0  ß1")));
        main.close();
    }

    void activeDocumentMenusReplaceTheMainMenus()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        QCOMPARE(menuBarTitles(main),
                 (QStringList{"&File", "&Edit", "&Search", "&Tools", "&Window", "&Help"}));
        // The main window's File menu is off the bar now, but its Open item must keep its
        // shortcut.
        QVERIFY(f.mainItem("mnuOpen")->shortcut() == QKeySequence("Ctrl+O"));
        f.doc(0)->close();
        // The main menus may return only after the event loop has run, so the titles are compared
        // repeatedly.
        QTRY_COMPARE(menuBarTitles(main), (QStringList{"&File", "&Tools", "&Help"}));
        main.close();
    }

    void exitFromADocumentShutsDownLikeExitFromTheMainWindow()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        WorkbenchFixture::item(f.doc(0), "mnuExit")->trigger();
        QVERIFY(!main.isVisible());
        // The record of the slot can still be read after its window has closed.
        QVERIFY(main.documentSlot(0).closed);
        // The store starts out fresh, so a stored folder shows that Exit went through the same
        // saving as closing the main window.
        QVERIFY(!f.settings->read("Misc", "CurDir").isEmpty());
    }
};

QTEST_MAIN(WorkbenchStartupTest)
#include "WorkbenchStartupTest.moc"
