// SPDX-License-Identifier: MIT
#include "FrameFixture.h"
#include "frame/Form3.h"

#include <QMenuBar>
#include <QTest>

using namespace frame;

namespace {

// Tries the menu items of the launcher and its two frame windows, driven by one table that names
// each item and its expected effect. One test compares the table with the real menu bars, and the
// other triggers each row's item and checks the outcome. This function turns a window's name into
// the window, opening Form1 or Form2 through the launcher's buttons; any other name gives the
// launcher. Prompts are answered from a queue in the sandbox, so answers must be queued before an
// item is triggered.
QWidget *windowNamed(FrameFixture &program, const QString &name)
{
    if (name == u"Form1")
        return program.openColumns();
    if (name == u"Form2")
        return program.openRows();
    return &program.launcher;
}

// One row: the window, its item, and the check of what it did.
struct Row
{
    const char *window;
    // The action's object name, not the text the user sees, and spelled with the same capitals:
    // Form1 has "quitmenu" but Form2 has "Quitmenu".
    const char *item;
    // Serves as the key that picks the check in items(), so the wording must equal one of the
    // texts compared there.
    const char *effect;
};

// Every menu item of the three windows; everyItemHasARow holds the table to the menus.
const Row kRows[] = {
    {"Form3", "aboutmenu", "tells about the program"},
    {"Form3", "Quitmenu", "closes the launcher"},
    {"Form1", "frame1menu", "takes the first source"},
    {"Form1", "frame2menu", "takes the second source"},
    {"Form1", "writemenu", "writes the page"},
    {"Form1", "quitmenu", "goes back to the launcher"},
    {"Form2", "frame1menu", "takes the first source"},
    {"Form2", "frame2menu", "takes the second source"},
    {"Form2", "makeframemenu", "writes the page"},
    {"Form2", "Quitmenu", "goes back to the launcher"},
};

} // namespace

class FrameMenusTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each row, when the row's own program object is already gone, so a
    // window left visible fails the row that left it.
    void cleanup() { QCOMPARE(inkhold::test::visibleTopLevelWindows(), QStringList()); }

    // A new item without a row here fails, so none goes untried.
    void everyItemHasARow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : {"Form1", "Form2", "Form3"})
            QTest::newRow(window) << window;
    }
    void everyItemHasARow()
    {
        QFETCH(QString, window);
        FrameFixture program;
        QStringList items, rows;
        // Searches only the window's direct children, so a menu bar nested deeper is not taken for
        // its own.
        const auto *bar = windowNamed(program, window)
                              ->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
        for (const QAction *action : bar->actions())
            items << action->objectName();
        for (const Row &row : kRows) {
            if (window == QLatin1String(row.window))
                rows << row.item;
        }
        // Sorting makes the order of menu and table irrelevant. Duplicates are kept, so an item
        // listed twice in the table fails just like one left out.
        items.sort();
        rows.sort();
        QCOMPARE(items, rows);
        program.launcher.close();
    }

    void items_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("effect");
        // The window is part of the row's name, as in "Form1 frame1menu", because Form2 has items
        // with the same names.
        for (const Row &row : kRows)
            QTest::newRow(QByteArray(row.window).append(' ').append(row.item).constData())
                << row.window << row.item << row.effect;
    }
    void items()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, effect);
        FrameFixture program;
        QWidget *shown = windowNamed(program, window);
        const QString page = program.sandbox.path("page.htm");
        // For this effect both sources are chosen first, each with its own queued answer. The
        // output path is queued last, for the prompt of the item under test, and lies in the
        // sandbox.
        if (effect == u"writes the page") {
            program.chooseSource(shown, "frame1menu", "menu.htm");
            program.chooseSource(shown, "frame2menu", "main.htm");
            program.sandbox.dialogs.queueInput(page);
        } else {
            // Queued for every other effect, though only the two source checks look for this name.
            program.sandbox.dialogs.queueInput("typed.htm");
        }
        // Counted after the preparation above, so that boxes shown during it are not put down to
        // the item under test.
        const qsizetype boxesBefore = program.sandbox.dialogs.boxes.size();

        FrameFixture::choose(shown, item.toLatin1().constData());

        // The choices made in either frame window are looked up in the launcher's settings, which
        // ties the windows to one shared state.
        const FrameSettings &settings = program.launcher.frameSettings();
        const auto &boxes = program.sandbox.dialogs.boxes;
        if (effect == u"tells about the program") {
            QCOMPARE(boxes.size(), boxesBefore + 1);
            QCOMPARE(boxes.last().title, QString("About Paneweaver"));
            QCOMPARE(boxes.last().text, Form3::aboutText());
        } else if (effect == u"closes the launcher") {
            QVERIFY(!program.launcher.isVisible());
        } else if (effect == u"takes the first source") {
            QCOMPARE(settings.source1, QString("typed.htm"));
        } else if (effect == u"takes the second source") {
            QCOMPARE(settings.source2, QString("typed.htm"));
        } else if (effect == u"writes the page") {
            QVERIFY(!inkhold::test::TestSandbox::readFile(page).isEmpty());
            QCOMPARE(boxes.last().text, QString("frame complete"));
        } else if (effect == u"goes back to the launcher") {
            // Reads the window after its quit item has run, so quitting must hide the window and
            // not delete it.
            QVERIFY(!shown->isVisible());
            QVERIFY(program.launcher.isVisible());
        } else {
            // An effect text without a branch above fails here, so a new or misspelled one in the
            // table cannot pass unchecked.
            QFAIL(qPrintable("no check for " + effect));
        }
        program.launcher.close();
    }
};

QTEST_MAIN(FrameMenusTest)
#include "FrameMenusTest.moc"
