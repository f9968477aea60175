// SPDX-License-Identifier: MIT
#include "FrameFixture.h"
#include "frame/FormClient.h"
#include "platform/desktop/Twips.h"

#include <QMenuBar>
#include <QTest>

using namespace frame;
using platform::MsgButtons;
using platform::MsgIcon;

// Drives the launcher window and checks its layout, its about box and the lifetime of the two
// layout windows it opens. Each test builds its own FrameFixture, which holds the launcher and a
// sandbox whose scripted dialogs record the boxes shown, so nothing carries over between tests.
// Layout windows come into being when their button is used, can be hidden and still exist, and go
// when the launcher closes.
class LauncherTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, once the local fixture has been
    // destroyed. A window that is still showing then fails the test.
    void cleanup() { QCOMPARE(inkhold::test::visibleTopLevelWindows(), QStringList()); }

    void launcherLayout()
    {
        FrameFixture program;
        Form3 &launcher = program.launcher;
        QCOMPARE(launcher.windowTitle(), QString());
        QCOMPARE(launcher.pos(), platform::twipsPoint(1380, 1680));
        // The size is stored in whole pixels, so it may differ a little when read back in twips;
        // 15 twips are one pixel at 96 dpi (1440 / 15).
        QVERIFY(std::abs(launcher.twipsWidth() - 3630) <= 15);
        QVERIFY(std::abs(launcher.twipsHeight() - 3675) <= 15);

        auto *client = launcher.findChild<FormClient *>();
        // The client area has the full height of the form, so the menu bar is added above it and
        // takes nothing away from the controls.
        QCOMPARE(client->height(), platform::twipsToPixelsY(3675));
        QCOMPARE(client->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        QVERIFY(!client->picture().isNull());
        // The picture covers the whole form at 96 dpi: 3630 / 15 = 242 and 3675 / 15 = 245.
        QCOMPARE(client->picture().size(), QSize(242, 245));

        // Name and text are joined, so one comparison covers both, along with the order of the
        // entries.
        QStringList menus;
        for (const QAction *action : launcher.menuBar()->actions())
            menus << action->objectName() + '=' + action->text();
        QCOMPARE(menus, (QStringList{"aboutmenu=About", "Quitmenu=Quit"}));

        // The rectangles are x, y, width and height in twips. At 96 dpi Command1 comes to 8, 208,
        // 105 and 25 pixels.
        const struct
        {
            const char *name;
            const char *caption;
            QRect twips;
        } buttons[] = {{"Command1", "VERTICAL", {120, 3120, 1575, 375}},
                       {"Command2", "HORIZONTAL", {1920, 3120, 1575, 375}}};
        for (const auto &expected : buttons) {
            auto *button = FrameFixture::control<QPushButton>(&launcher, expected.name);
            QVERIFY(button);
            QCOMPARE(button->text(), QString(expected.caption));
            const QRect t = expected.twips;
            QCOMPARE(button->geometry(), platform::twipsRect(t.x(), t.y(), t.width(), t.height()));
            QVERIFY(button->isVisible());
            QCOMPARE(button->font().family(), QString("MS Sans Serif"));
            QVERIFY(button->font().bold());
            QCOMPARE(button->font().pointSizeF(), 8.25);
        }
    }

    // One carriage return between the two lines, which the box shows as a
    // line break.
    void aboutBox()
    {
        FrameFixture program;
        FrameFixture::choose(&program.launcher, "aboutmenu");
        const auto &boxes = program.sandbox.dialogs.boxes;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("About Paneweaver"));
        QCOMPARE(boxes[0].icon, MsgIcon::Information);
        QCOMPARE(boxes[0].buttons, MsgButtons::Ok);
        const QStringList lines = boxes[0].text.split('\r');
        QCOMPARE(lines.size(), 2);
        // The split above would give two parts for CR LF as well, so the line feed is ruled out
        // separately.
        QVERIFY(!boxes[0].text.contains('\n'));
        QVERIFY(lines[0].contains("Paneweaver"));
        QVERIFY(lines[0].contains("Inkhold"));
        QVERIFY(lines[1].contains("2026"));
    }

    void buttonsShowTheirWindowsBesideTheLauncher()
    {
        FrameFixture program;
        // Neither window exists until its button is used, and opening one does not create the
        // other.
        QVERIFY(!program.launcher.columnsWindow());
        QVERIFY(!program.launcher.rowsWindow());
        Form2 *rows = program.openRows(); // VERTICAL
        QVERIFY(rows && rows->isVisible());
        QVERIFY(!program.launcher.columnsWindow());
        Form1 *columns = program.openColumns(); // HORIZONTAL
        QVERIFY(columns && columns->isVisible());
        QVERIFY(program.launcher.isVisible());
        QVERIFY(!rows->isModal() && !columns->isModal());
        columns->close();
        rows->close();
    }

    // Quit, or closing the launcher through its frame, ends the program: every
    // window goes, the hidden layout window too.
    void closingTheLauncherEndsTheProgram_data()
    {
        QTest::addColumn<bool>("throughQuit");
        QTest::newRow("Quit") << true;
        QTest::newRow("window frame") << false;
    }

    void closingTheLauncherEndsTheProgram()
    {
        QFETCH(bool, throughQuit);
        FrameFixture program;
        // One window is hidden and the other left showing, so the close has to deal with both
        // states.
        Form1 *columns = program.openColumns();
        program.openRows();
        FrameFixture::choose(columns, "quitmenu"); // hidden, still there
        QVERIFY(program.launcher.columnsWindow());

        if (throughQuit)
            FrameFixture::choose(&program.launcher, "Quitmenu");
        else
            program.launcher.close();
        // Checked at once, without waiting: both layout windows must be gone by the time the close
        // or the menu choice returns.
        QVERIFY(!program.launcher.isVisible());
        QVERIFY(!program.launcher.columnsWindow());
        QVERIFY(!program.launcher.rowsWindow());
    }
};

QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
