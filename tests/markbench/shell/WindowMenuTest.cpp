// SPDX-License-Identifier: MIT
#include "tests/support/WorkbenchFixture.h"

#include "platform/desktop/Twips.h"

#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

using namespace markbench;

// Checks the Window menu of the document windows: its commands, the list of open documents, which
// document the keyboard reaches, and how windows are placed by tiling, cascading and arranging
// icons. The tests open documents through the fixture, address them by slot number, trigger menu
// actions and compare the resulting geometry with the viewport of the MDI area. The document list
// is built when the menu opens, so openMenu must run before windowList or listEntry reads it.
// Slots are numbered in order of opening and are not used again after a window closes.
static void openMenu(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    menu->hide();
}

// The window list below the four commands: caption and check mark of each entry.
static QList<QPair<QString, bool>> windowList(QMenu *menu)
{
    QList<QPair<QString, bool>> list;
    const QList<QAction *> actions = menu->actions();
    // Index 4 holds the separator between commands and documents; it is skipped, so the first
    // document comes from index 5.
    for (qsizetype i = 4; i < actions.size(); ++i) {
        if (!actions[i]->isSeparator())
            list.append({actions[i]->text(), actions[i]->isChecked()});
    }
    return list;
}

// Only checkable actions count, which keeps the commands out of the search. The first match wins,
// and null means no entry has the caption; callers trigger the result directly, so the menu must
// have been opened with that document present.
static QAction *listEntry(QMenu *menu, const QString &caption)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == caption && action->isCheckable())
            return action;
    }
    return nullptr;
}

class WindowMenuTest : public QObject
{
    Q_OBJECT
private slots:
    // The fixture of the finished test is gone by now, so its main window and documents must be
    // gone too.
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void items()
    {
        WorkbenchFixture f;
        f.start().NewDocumentWindow();
        QMenu *menu = f.doc(0)->mnuWindow;
        QCOMPARE(menu->title(), QString("&Window"));
        QStringList names, captions;
        const QList<QAction *> actions = menu->actions();
        // Only the first four actions are fixed; whatever follows them depends on the open
        // documents.
        for (const QAction *action : actions.first(4)) {
            names << action->objectName();
            captions << action->text();
        }
        QCOMPARE(names, (QStringList{"mnuCascade", "mnuTileH", "mnuTileV", "mnuArrange"}));
        QCOMPARE(captions,
                 (QStringList{"&Cascade", "Tile &Horizontal", "Tile &Vertical", "&Arrange Icons"}));
    }

    void listShowsOpenDocumentsWithTheActiveChecked()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        main.NewDocumentWindow();
        const QString path = f.sandbox.writeFile("Page.html", "<p>");
        frmDoc *loaded = f.open(path);
        QVERIFY(loaded);
        // A document loaded from a file is listed by its full path in upper case, a new one by its
        // numbered caption.
        const QString upper = path.toUpper();

        QMenu *menu = loaded->mnuWindow;
        openMenu(menu);
        QCOMPARE(windowList(menu), (QList<QPair<QString, bool>>{
                                       {"Document0", false}, {"Document1", false}, {upper, true}}));
        QVERIFY(menu->actions()[4]->isSeparator());

        listEntry(menu, "Document0")->trigger();
        QCOMPARE(main.activeDocument(), f.doc(0));

        // Rebuilt at each opening: a closed window leaves the list.
        f.doc(1)->close();
        // The slot becomes null only once the closed window has gone, which may need the event
        // loop, so the check is repeated until then.
        QTRY_VERIFY(!f.doc(1));
        openMenu(f.doc(0)->mnuWindow);
        QCOMPARE(windowList(f.doc(0)->mnuWindow),
                 (QList<QPair<QString, bool>>{{"Document0", true}, {upper, false}}));
    }

    // Only the active document's menu items answer the keyboard: the keys
    // follow the window chosen, and the menus shown carry them.
    void keysReachOnlyTheActiveDocument()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        for (int i = 0; i < 3; ++i) {
            main.NewDocumentWindow();
            f.doc(i)->setText("text");
        }
        // Reads all three slots at once, with "closed" standing in for a slot whose window is
        // gone, so one comparison also shows which documents were left alone.
        const auto texts = [&f] {
            QStringList list;
            for (int i = 0; i < 3; ++i)
                list << (f.doc(i) ? f.doc(i)->text() : QString("closed"));
            return list;
        };
        // Takes the menu from the document in slot from and opens it first, because the entry for
        // caption exists only after the list is built.
        const auto choose = [&f](int from, const QString &caption) {
            QMenu *menu = f.doc(from)->mnuWindow;
            openMenu(menu);
            listEntry(menu, caption)->trigger();
        };
        choose(2, "Document0");
        QCOMPARE(main.activeDocument(), f.doc(0));
        QCOMPARE(WorkbenchFixture::item(f.doc(0), "mnuTime")->shortcut(), QKeySequence("F5"));
        // Every document has its own item for F5. If two of them held the key at once, Qt would
        // see an ambiguous shortcut and trigger neither, so a changed text shows that exactly one
        // document answers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(texts()[0] != "text");
        QCOMPARE(texts().mid(1), (QStringList{"text", "text"}));

        choose(0, "Document1");
        QCOMPARE(WorkbenchFixture::item(f.doc(1), "mnuTime")->shortcut(), QKeySequence("F5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QVERIFY(texts()[1] != "text");
        // Slot 0 was changed by the first F5, so only slot 2 can still show its original text.
        QCOMPARE(texts()[2], QString("text"));

        // The title bar's Close (Ctrl+F4) closes the active window alone.
        f.doc(0)->setText("text");
        f.doc(1)->setText("text");
        // The answer is queued before the key press because the question appears while the window
        // is closing.
        f.sandbox.dialogs.queueAnswer(platform::MsgAnswer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(!f.doc(1));
        QCOMPARE(texts(), (QStringList{"text", "closed", "text"}));
        QCOMPARE(f.sandbox.dialogs.boxes.size(), 1);
        // One answer for each of the two documents still open when the main window closes.
        f.sandbox.dialogs.queueAnswer(platform::MsgAnswer::No);
        f.sandbox.dialogs.queueAnswer(platform::MsgAnswer::No);
        main.close();
    }

    void tiling_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("horizontal: one above the other") << "mnuTileH" << true;
        QTest::newRow("vertical: side by side") << "mnuTileV" << false;
    }
    void tiling()
    {
        QFETCH(QString, item);
        QFETCH(bool, stacked);
        WorkbenchFixture f;
        frmMain &main = f.start();
        for (int i = 0; i < 3; ++i)
            main.NewDocumentWindow();
        // Starts with a maximized window, so tiling has to restore it before it can place it.
        f.doc(1)->showMaximized();
        WorkbenchFixture::item(f.doc(1), item.toLatin1().constData())->trigger();

        const QRect inner = main.mdiArea()->viewport()->rect();
        // The position where the next window must begin. QRect::bottom() and right() name the last
        // pixel inside, hence the + 1 below. With an inner height of 100, heights of 33, 33 and 34
        // move edge to 33, 66 and 100: no gap, no overlap, and the rounding remainder is used up.
        int edge = 0;
        for (int slot = 0; slot < 3; ++slot) {
            const QRect place = f.doc(slot)->geometry();
            QVERIFY(!f.doc(slot)->isMaximized());
            if (stacked) {
                QCOMPARE(place.left(), 0);
                QCOMPARE(place.width(), inner.width());
                QCOMPARE(place.top(), edge);
                QVERIFY(qAbs(place.height() - inner.height() / 3) <= 1);
                edge = place.bottom() + 1;
            } else {
                QCOMPARE(place.top(), 0);
                QCOMPARE(place.height(), inner.height());
                QCOMPARE(place.left(), edge);
                QVERIFY(qAbs(place.width() - inner.width() / 3) <= 1);
                edge = place.right() + 1;
            }
        }
        QCOMPARE(edge, stacked ? inner.height() : inner.width());
    }

    // New windows open at two thirds of the area, each one title bar lower and
    // further right than the newest open one, and at the corner again when the
    // next would not fit.
    void newWindowsCascadeAtAReadableSize()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        const QRect inner(QPoint(), main.mdiArea()->viewport()->size());
        // An area of 900 by 600 gives windows of 600 by 400.
        const QSize size = inner.size() * 2 / 3;
        QVERIFY(size.width() > platform::twipsToPixelsX(3900));
        main.NewDocumentWindow();
        const int step =
            f.doc(0)->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, f.doc(0));
        QVERIFY(step > 0);
        QCOMPARE(f.doc(0)->geometry(), QRect(QPoint(), size));
        int slot = 0;
        // Asks whether the next window would still fit before opening it. With an area of 900 by
        // 600, windows of 600 by 400 and a step of 20, the height leaves 200 pixels, so the last
        // slot that fits is 10, at (200, 200), and the one after it returns to the corner.
        while (inner.contains(QRect(QPoint(slot + 1, slot + 1) * step, size))) {
            ++slot;
            QCOMPARE(main.NewDocumentWindow(), slot);
            QCOMPARE(f.doc(slot)->geometry(), QRect(QPoint(slot, slot) * step, size));
        }
        // At least three windows must have cascaded, or the loop would have shown too little of
        // the pattern.
        QVERIFY(slot >= 2);
        main.NewDocumentWindow();
        QCOMPARE(f.doc(slot + 1)->pos(), QPoint(0, 0));

        // From where the user put the newest window; a closed one counts no more.
        f.doc(slot)->move(5, 7);
        // Closing the window at the corner makes the moved one the newest still open, so the next
        // window is offset from (5, 7) and not from (0, 0).
        QVERIFY(f.doc(slot + 1)->close());
        main.NewDocumentWindow();
        QCOMPARE(f.doc(slot + 2)->geometry(), QRect(QPoint(5 + step, 7 + step), size));
        // The caption follows the slot number, not the number of windows open.
        QCOMPARE(f.doc(slot + 2)->windowTitle(), QString("Document%1").arg(slot + 2));
        QVERIFY(f.doc(slot + 2)->Text1->toPlainText().isEmpty());
        main.close();
    }

    void arrangeIconsLinesMinimizedWindowsAlongTheBottom()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        for (int i = 0; i < 3; ++i)
            main.NewDocumentWindow();
        f.doc(0)->showMinimized();
        f.doc(2)->showMinimized();
        // The icons are moved off the bottom line, with slot 2 further left than slot 0. The
        // result below still puts slot 0 first, so the order follows the slots and not the old
        // positions.
        f.doc(0)->move(40, 30);
        f.doc(2)->move(10, 70);
        const QRect normal = f.doc(1)->geometry();
        WorkbenchFixture::item(f.doc(1), "mnuArrange")->trigger();

        const int bottom = main.mdiArea()->viewport()->rect().bottom();
        const QRect first = f.doc(0)->geometry();
        const QRect second = f.doc(2)->geometry();
        // bottom is the last row inside the viewport. With a height of 400 it is 399, and an icon
        // 30 high gets its top at 370.
        QCOMPARE(first.topLeft(), QPoint(0, bottom + 1 - first.height()));
        QCOMPARE(second.topLeft(), QPoint(first.width(), bottom + 1 - second.height()));
        QCOMPARE(f.doc(1)->geometry(), normal);
    }
};

QTEST_MAIN(WindowMenuTest)
#include "WindowMenuTest.moc"
