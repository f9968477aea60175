// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "markbench/shell/RecentFiles.h"

#include <QFile>
#include <QTest>

using namespace markbench;

using namespace platform;

// Checks the recent-files list by opening files in a real workbench and comparing what the menus
// show with what the settings hold. The helper here turns a separator and its four items into the
// list of visible texts, and a hidden separator counts as an empty list whatever the items say.
// The tests apply it to the main window and to document windows, since both carry their own copy
// of the menu.
static QStringList shownRecent(QAction *sep, const std::array<QAction *, 4> &items)
{
    QStringList shown;
    if (!sep->isVisible())
        return shown;
    for (QAction *item : items) {
        if (item->isVisible())
            shown << item->text();
    }
    return shown;
}

class RecentFilesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, once the fixture local to it is gone, so a
    // window that outlives its test fails that test.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void newestFirstAndTheFifthDropsTheOldest()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        QStringList paths;
        for (const char *name : {"A.htm", "B.htm", "C.htm", "D.htm", "E.htm"})
            paths << f.sandbox.writeFile(name, name);
        for (const QString &path : paths)
            f.open(path);
        // Five opens into four places: E, D, C, B remain and A, the oldest, is gone.
        const QStringList expected{paths[4], paths[3], paths[2], paths[1]};
        QCOMPARE(shownRecent(main.sep, main.mnurecent), expected);
        QCOMPARE(f.settings->read("RecentFiles", "Recent0"), paths[4]);
        QCOMPARE(f.settings->read("RecentFiles", "Recent3"), paths[1]);
        // This window was opened before the other four files, so its menu must have been refreshed
        // by the later opens.
        frmDoc *first = f.doc(0);
        QCOMPARE(shownRecent(first->sep, first->mnurecent), expected);

        // Reopening an entry through its item leaves the order alone.
        f.doc(4)->mnurecent[2]->trigger();
        // Index 2 is C in the order E, D, C, B. It opens again in a new slot 5, after slots 0 to
        // 4.
        QCOMPARE(main.lastSlot(), 5);
        QCOMPARE(f.doc(5)->windowTitle(), paths[2].toUpper());
        QCOMPARE(shownRecent(main.sep, main.mnurecent), expected);
        main.close();
    }

    void pathsDifferingInCaseAreTwoEntries()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString lower = f.sandbox.writeFile("page.htm", "x");
        const QString upper = f.sandbox.writeFile("PAGE.HTM", "y");
        f.open(lower);
        f.open(upper);
        f.open(lower);
        // The third open finds its path already listed and does not move it to the front.
        QCOMPARE(shownRecent(main.sep, main.mnurecent), (QStringList{upper, lower}));
        main.close();
    }

    void aDeletedRecentFileIsReportedAndKept()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QString path = f.sandbox.writeFile("gone.htm", "x");
        f.open(path);
        f.doc(0)->close();
        QFile::remove(path);
        main.mnurecent[0]->trigger();
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        QCOMPARE(f.sandbox.dialogs.boxes[0].text, "Can't open file: " + path);
        // The failed open took no new slot.
        QCOMPARE(main.lastSlot(), 0);
        QCOMPARE(shownRecent(main.sep, main.mnurecent), QStringList{path});
        main.close();
    }

    void cancelledSaveAsLeavesTheListAlone()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        f.sandbox.fileDialog.queueCancel();
        WorkbenchFixture::item(f.doc(0), "mnuSaveas")->trigger();
        QVERIFY(f.settings->readSection("RecentFiles").isEmpty());
        QVERIFY(!main.sep->isVisible());
        QCOMPARE(f.doc(0)->windowTitle(), QString("Document0"));
        main.close();
    }

    void aLaterWindowShowsTheStoredListAndClosedOnesAreLeftAlone()
    {
        WorkbenchFixture f;
        // Stored before start() so that the main window finds the entries when it comes up.
        f.settings->write("RecentFiles", "Recent0", "/stored/one.htm");
        f.settings->write("RecentFiles", "Recent1", "/stored/a&b.htm");
        frmMain &main = f.start();
        // Qt reads a single & in menu text as a shortcut marker, so the item doubles it while the
        // stored path keeps one.
        QCOMPARE(shownRecent(main.sep, main.mnurecent),
                 (QStringList{"/stored/one.htm", "/stored/a&&b.htm"}));
        main.NewDocumentWindow();
        main.NewDocumentWindow();
        frmDoc *closed = f.doc(0);
        QCOMPARE(shownRecent(closed->sep, closed->mnurecent).size(), 2);
        closed->close();
        const QString path = f.sandbox.writeFile("new.htm", "n");
        f.open(path);
        QCOMPARE(shownRecent(f.doc(1)->sep, f.doc(1)->mnurecent).first(), path);
        // Asked through the main window's slot, as the closed window's pointer is not used after
        // close().
        QVERIFY(main.documentSlot(0).closed);
        QVERIFY(main.recentFiles().IsRecentFile("/stored/a&b.htm"));
        main.close();
    }
};

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
