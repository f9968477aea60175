// SPDX-License-Identifier: MIT
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmMain.h"
#include "tests/support/WorkbenchFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace markbench;

namespace {

// The named items of a window's menus as the user can reach them, the window
// list filled in by opening its menu.
QStringList reachableItems(const QList<QMenu *> &menus)
{
    QStringList names;
    for (QMenu *menu : menus) {
        emit menu->aboutToShow();
        for (const QAction *action : menu->actions()) {
            // Separators and hidden items are left out, but disabled ones count, since the user
            // still sees them.
            if (!action->isSeparator() && action->isVisible())
                names << action->objectName();
        }
    }
    // Sorting makes the comparison independent of menu order. Repeated names are kept, so an item
    // that appears twice does not match a single row.
    names.sort();
    return names;
}

// Collects the visible top-level menus only. An item inside a submenu would not be found by
// reachableItems(), which does not descend either.
QList<QMenu *> menuBarMenus(QMainWindow &window)
{
    QList<QMenu *> menus;
    for (const QAction *action : window.menuBar()->actions()) {
        if (action->menu() && action->isVisible())
            menus << action->menu();
    }
    return menus;
}

// One row: the item, and the check of what it did.
struct Row
{
    // Chooses whose menus items() searches, and whether the two documents are closed before the
    // item is triggered.
    const char *window; // "main" or "document"
    const char *item;
    // Serves as the key by which items() picks its check, so the wording must match a branch there
    // exactly. Texts starting with "shows " carry the name of the expected window after that word.
    const char *effect;
};

// Every item of both windows; everyItemHasARow holds the table to the menus.
const Row kRows[] = {
    {"main", "mnuNew", "new document"},
    {"main", "mnuOpen", "opens the chosen file"},
    {"main", "mnurecent(0)", "opens the recent file"},
    {"main", "mnuExit", "ends the program"},
    {"main", "mnuDupe", "shows frmDupe"},
    {"main", "mnuJump", "shows frmJump"},
    {"main", "mnuStrip", "shows frmStrip"},
    {"main", "mnuAbout", "shows frmSplash"},
    {"document", "mnuNew", "new document"},
    {"document", "mnuOpen", "opens the chosen file"},
    {"document", "mnuClose", "closes the document"},
    {"document", "mnuSave", "saves the file"},
    {"document", "mnuSaveas", "saves under the chosen name"},
    {"document", "mnuPrint", "shows QPrintDialog"},
    {"document", "mnurecent(0)", "opens the recent file"},
    {"document", "mnuExit", "ends the program"},
    {"document", "mnuCut", "cuts the selection"},
    {"document", "mnuCopy", "copies the selection"},
    {"document", "mnuPaste", "pastes the clipboard"},
    {"document", "mnuDelete", "deletes the selection"},
    {"document", "mnuSelectAll", "selects all"},
    {"document", "mnuTime", "types the date and time"},
    {"document", "mnuFind", "shows frmFind"},
    {"document", "mnuFindNext", "selects the next match"},
    {"document", "mnuDupe", "shows frmDupe"},
    {"document", "mnuJump", "shows frmJump"},
    {"document", "mnuStrip", "shows frmStrip"},
    {"document", "mnuCascade", "cascades the windows"},
    {"document", "mnuTileH", "stacks the windows"},
    {"document", "mnuTileV", "puts the windows side by side"},
    {"document", "mnuArrange", "lines up the minimized windows"},
    {"document", "mnuWindowList", "activates the listed window"},
    {"document", "mnuAbout", "shows frmSplash"},
};

} // namespace

// Tries the menu items of the main window and of a document window, driven by the table above.
// everyItemHasARow() compares the table with the menus, and items() then runs once for each row:
// it sets up two documents, triggers the row's item and checks the effect named there. init() and
// cleanup() give every run its own fixture, files and settings, so no row sees what another one
// did.
class WorkbenchMenusTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        f = std::make_unique<WorkbenchFixture>();
        recent = f->sandbox.writeFile("recent.html", "<p>recent</p>");
        chosen = f->sandbox.writeFile("chosen.html", "<p>chosen</p>");
        page = f->sandbox.writeFile("page.html", "abc");
        // The recent file has to be in the settings before start() runs, so that the menus have a
        // mnurecent(0) entry to find.
        f->settings->write("RecentFiles", "Recent0", recent);
        f->start();
    }
    void cleanup()
    {
        // The main window is closed first and the fixture destroyed next. Only then can a window
        // that is still visible be counted as left open.
        if (f->main)
            f->main->close();
        f.reset();
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    // A new item without a row here fails, so none goes untried.
    void everyItemHasARow()
    {
        QStringList mainRows, documentRows;
        for (const Row &row : kRows)
            (QByteArray(row.window) == "main" ? mainRows : documentRows) << row.item;
        mainRows.sort();
        documentRows.sort();
        // The main window's menus are read before a document is opened, and the document's own
        // list of menus afterwards. With a single document open, the window list adds just one
        // mnuWindowList entry, which matches its one row.
        QCOMPARE(reachableItems(menuBarMenus(*f->main)), mainRows);
        frmDoc *doc = f->doc(f->main->NewDocumentWindow());
        QVERIFY(doc);
        QCOMPARE(reachableItems(doc->menus), documentRows);
    }

    void items_data()
    {
        // The columns are fetched as QString in items(), so the literals of the table are
        // converted here. Window and item together name the row, as in "document mnuSave", because
        // many items exist in both windows.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("effect");
        for (const Row &row : kRows)
            QTest::newRow(QByteArray(row.window).append(' ').append(row.item).constData())
                << row.window << row.item << row.effect;
    }

    void items()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, effect);
        frmMain &main = *f->main;
        // A document window holding "abc" with "b" selected, and a second one
        // behind it for the window commands.
        frmDoc *other = f->open(chosen);
        frmDoc *doc = f->open(page);
        QVERIFY(other && doc && other != doc);
        QTextCursor cursor = doc->Text1->textCursor();
        // Moving to 1 and then to 2 with the anchor kept selects the one character between them,
        // the "b" of "abc".
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        doc->Text1->setTextCursor(cursor);
        // The clipboard starts with a text found in no document. Cut and copy must replace it with
        // "b", delete must leave it alone, and paste must turn "abc" into "axyzc".
        QApplication::clipboard()->setText("xyz");
        // Counted while both documents are open; the checks for new and closed documents start
        // from this number.
        const int documentsBefore = main.liveDocuments().size();

        QStringList modal;
        // Records the class name of each modal dialog, namespace included. The later check
        // compares the whole list, so a second dialog fails it as well as a wrong one.
        f->sandbox.dialogs.onModal(
            [&modal](QDialog &dialog) { modal << dialog.metaObject()->className(); });
        const QString savedAs = f->sandbox.path("saved as.html");
        // A path is queued for every row, and those that open no file dialog leave it unused.
        f->sandbox.fileDialog.queuePath(effect == u"saves under the chosen name" ? savedAs
                                                                                 : chosen);

        // Replaces the selected "b", so the document differs from its file and the saved bytes can
        // show that this text was written.
        if (effect == u"saves the file")
            doc->Text1->textCursor().insertText("B");
        // Sets the search text directly, so that Find Next has something to look for without the
        // find window being used first.
        if (effect == u"selects the next match")
            main.findState().findText = "c";
        if (window == u"main") {
            // The main window's own menus, as they are with no document.
            other->close();
            // From here on both pointers are dead for the rows of the main window, and the code
            // below may use them only when the row is about a document.
            doc->close();
        }
        const QList<QMenu *> menus = window == u"main" ? menuBarMenus(main) : doc->menus;
        // Read before the item is triggered, and from the live list, since two more files have
        // been opened after init() wrote its entry.
        const QString firstRecent = main.recentFiles().shown()[0];
        QAction *action = nullptr;
        for (QMenu *menu : menus) {
            emit menu->aboutToShow();
            for (QAction *candidate : menu->actions()) {
                // In the window list, the entry of the document behind.
                if (candidate->objectName() == item &&
                    (item != u"mnuWindowList" || candidate->text().contains("CHOSEN")))
                    action = candidate;
            }
        }
        QVERIFY(action);
        // trigger() does nothing on a disabled action. Checking first tells a disabled item apart
        // from one that ran without effect.
        QVERIFY(action->isEnabled());
        QRect minimizedPlace;
        if (effect == u"lines up the minimized windows") {
            other->showMinimized();
            // Puts the minimized window somewhere arranging would not, so that a command doing
            // nothing is caught by the unchanged place.
            other->move(40, 30);
            minimizedPlace = other->geometry();
        }
        action->trigger();

        // Closing windows deletes them; only a document still open is read.
        const bool docGone = effect == u"closes the document" || effect == u"ends the program";
        // The text stays empty when the document may be gone; the branches that read it belong to
        // rows where the document is still open.
        const QString text = window == u"main" || docGone ? QString() : doc->Text1->toPlainText();
        const QMdiArea *area = main.mdiArea();
        if (effect == u"new document") {
            // The main window's rows closed both documents, so one new document makes one. For a
            // document row it comes on top of those already open.
            const int before = window == u"main" ? 0 : documentsBefore;
            QCOMPARE(main.liveDocuments().size(), before + 1);
            QVERIFY(main.activeDocument()->Text1->toPlainText().isEmpty());
        } else if (effect == u"opens the chosen file") {
            QCOMPARE(main.activeDocument()->documentSlot().path, chosen);
            QCOMPARE(main.activeDocument()->Text1->toPlainText(), QString("<p>chosen</p>"));
        } else if (effect == u"opens the recent file") {
            QCOMPARE(main.activeDocument()->documentSlot().path, firstRecent);
            QCOMPARE(main.activeDocument()->Text1->toPlainText(),
                     QString::fromUtf8(inkhold::test::TestSandbox::readFile(firstRecent)));
        } else if (effect == u"ends the program") {
            QVERIFY(!main.isVisible());
            QVERIFY(main.liveDocuments().isEmpty());
        } else if (effect.startsWith(u"shows ")) {
            // Drops the six characters of "shows ", so "shows frmDupe" leaves "frmDupe".
            const QString shown = effect.mid(6);
            if (shown == u"frmFind") {
                QWidget *find = nullptr;
                // The find window is not modal and so never reaches the recorded list. It is
                // looked up by object name among the visible windows, and closed so that cleanup()
                // does not find it.
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (top->objectName() == u"frmFind" && top->isVisible())
                        find = top;
                }
                QVERIFY(find);
                find->close();
            } else {
                // The page tools and the About box are the program's, the print dialog Qt's.
                QCOMPARE(modal,
                         QStringList{shown.startsWith(u"frm") ? "markbench::" + shown : shown});
            }
        } else if (effect == u"closes the document") {
            QCOMPARE(main.liveDocuments().size(), documentsBefore - 1);
            // contains() compares addresses only and does not read the closed document.
            QVERIFY(!main.liveDocuments().contains(doc));
        } else if (effect == u"saves the file") {
            // The file began as "abc" with no line end; saving adds a final CR LF.
            QCOMPARE(inkhold::test::TestSandbox::readFile(page), QByteArray("aBc\r\n"));
            QVERIFY(!doc->documentSlot().changed);
        } else if (effect == u"saves under the chosen name") {
            QCOMPARE(inkhold::test::TestSandbox::readFile(savedAs), QByteArray("abc\r\n"));
            QCOMPARE(doc->documentSlot().path, savedAs);
        } else if (effect == u"cuts the selection") {
            QCOMPARE(text, QString("ac"));
            QCOMPARE(QApplication::clipboard()->text(), QString("b"));
        } else if (effect == u"copies the selection") {
            QCOMPARE(text, QString("abc"));
            QCOMPARE(QApplication::clipboard()->text(), QString("b"));
        } else if (effect == u"pastes the clipboard") {
            QCOMPARE(text, QString("axyzc"));
        } else if (effect == u"deletes the selection") {
            QCOMPARE(text, QString("ac"));
            QCOMPARE(QApplication::clipboard()->text(), QString("xyz"));
        } else if (effect == u"selects the next match") {
            // The search goes on from the selected "b", so the match is the "c" at position 2.
            QCOMPARE(doc->Text1->textCursor().selectionStart(), 2);
            QCOMPARE(doc->Text1->textCursor().selectedText(), QString("c"));
        } else if (effect == u"selects all") {
            QCOMPARE(doc->Text1->textCursor().selectedText(), QString("abc"));
        } else if (effect == u"types the date and time") {
            QVERIFY(text.startsWith(u'a') && text.endsWith(u'c'));
            QVERIFY(!text.contains(u'b'));
            // The inserted text must replace the "b" between "a" and "c". Of the date only the
            // year is looked for, so its exact layout and the passing seconds do not matter.
            QVERIFY(text.contains(QString::number(QDate::currentDate().year())));
        } else if (effect == u"cascades the windows") {
            const QList<QMdiSubWindow *> windows = area->subWindowList();
            QCOMPARE(windows.size(), 2);
            // subWindowList() gives the windows in order of creation by default, so the one opened
            // later must lie further right and further down.
            QVERIFY(windows[1]->x() > windows[0]->x() && windows[1]->y() > windows[0]->y());
        } else if (effect == u"stacks the windows" || effect == u"puts the windows side by side") {
            const bool stacked = effect == u"stacks the windows";
            const QRect a = other->geometry(), b = doc->geometry();
            // Stacked windows share their left edge and differ in the top one; side by side it is
            // the other way round. Neither layout may let them overlap.
            QVERIFY(stacked ? a.left() == b.left() && a.top() != b.top()
                            : a.top() == b.top() && a.left() != b.left());
            QVERIFY(!a.intersects(b));
        } else if (effect == u"lines up the minimized windows") {
            QVERIFY(other->geometry() != minimizedPlace);
            QCOMPARE(other->geometry().bottom(), area->viewport()->rect().bottom());
        } else if (effect == u"activates the listed window") {
            // The document holding "abc" was opened last, so the other one is active only if its
            // list entry worked.
            QCOMPARE(main.activeDocument(), other);
        } else {
            // Catches a row whose effect has no branch above, which would otherwise pass without a
            // check.
            QFAIL(qPrintable("no check for " + effect));
        }
    }

private:
    std::unique_ptr<WorkbenchFixture> f;
    QString recent, chosen, page;
};

QTEST_MAIN(WorkbenchMenusTest)
#include "WorkbenchMenusTest.moc"
