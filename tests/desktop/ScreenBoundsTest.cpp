// SPDX-License-Identifier: MIT
#include "platform/desktop/ScreenBounds.h"
#include "frame/Form3.h"
#include "frame/ProgramIdentity.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/frmSimpleExport.h"
#include "markbench/shell/ProgramIdentity.h"
#include "platform/desktop/Twips.h"
#include "tests/support/WorkbenchFixture.h"

#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using namespace markbench;

namespace {

// Tests that windows end up inside the primary screen's available area. The rectangle arithmetic
// is tried first with plain values against a fixed 800 by 600 area. After that, real windows are
// given places partly beyond the screen, either through stored settings or by a move before
// showing, and their frames are measured once shown. Those tests work out their coordinates from
// the running screen, so they hold at whatever size it has.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

using WindowMaker = std::function<std::unique_ptr<QWidget>(const QString &folder)>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class ScreenBoundsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As each program does at start-up.
        applyProgramIdentity();
        // These calls set application-wide values, so each one replaces the name set before it and
        // ledgerly's is in force while the tests run.
        frame::applyProgramIdentity();
        ledgerly::applyProgramIdentity();
    }

    void fitsAFrameInsideTheArea_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("fitted");
        const QRect area(0, 0, 800, 600);
        QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
        // The right edge would fall at 602 + 400 = 1002, so left becomes 800 - 400 = 400. In the
        // same way top becomes 600 - 300 = 300, and the size is kept.
        QTest::newRow("off the bottom right moves in")
            << QRect(602, 440, 400, 300) << QRect(400, 300, 400, 300);
        QTest::newRow("off the top left moves in")
            << QRect(-50, -30, 400, 300) << QRect(0, 0, 400, 300);
        QTest::newRow("too large moves in, then shrinks")
            << QRect(602, 440, 1600, 1000) << QRect(0, 0, 800, 600);
        // Each axis is fitted by itself: a width of 1000 is cut to 800 and left goes to 0, while a
        // height of 200 fits, so top stays at 100.
        QTest::newRow("too wide only") << QRect(100, 100, 1000, 200) << QRect(0, 100, 800, 200);
    }
    void fitsAFrameInsideTheArea()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(platform::fitInside(frame, QRect(0, 0, 800, 600)), fitted);
    }

    // The place a stored setting gives (from a larger screen, or at another
    // scale) is brought inside, and what the user then leaves is stored.
    void storedPlaceOffTheScreenIsBroughtInsideAndStored()
    {
        using namespace platform;
        WorkbenchFixture f;
        const QRect area = availableArea();
        // Settings hold twips, so pixel values are converted first. Left and top lie on the screen
        // but the doubled size cannot fit, so both place and size need correcting.
        f.settings->write("Pos", "Left", QString::number(pixelsToTwipsX(area.right() - 200)));
        f.settings->write("Pos", "Top", QString::number(pixelsToTwipsY(area.bottom() - 160)));
        f.settings->write("Pos", "Width", QString::number(pixelsToTwipsX(area.width() * 2)));
        f.settings->write("Pos", "Height", QString::number(pixelsToTwipsY(area.height() * 2)));
        frmMain &main = f.start();
        QVERIFY2(area.contains(main.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(main.x())
                                                                     .arg(main.y())
                                                                     .arg(main.width())
                                                                     .arg(main.height())));
        // Read before closing, because the stored values checked below must match where the window
        // stood at that moment.
        const QPoint left = main.pos();
        QVERIFY(main.close());
        QCOMPARE(f.settings->read("Pos", "Left"), QString::number(pixelsToTwipsX(left.x())));
        QCOMPARE(f.settings->read("Pos", "Top"), QString::number(pixelsToTwipsY(left.y())));
    }

    // Any window moved off the screen before it shows (a fixed place in twips
    // on a small or scaled screen) shows inside it.
    void everyWindowShowsInsideTheScreen_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("Paneweaver launcher") << WindowMaker(
            [](const QString &) { return std::unique_ptr<QWidget>(new frame::Form3); });
        QTest::newRow("Tallyport export window") << WindowMaker([](const QString &folder) {
            return std::unique_ptr<QWidget>(new ledgerly::frmSimpleExport(folder));
        });
    }
    void everyWindowShowsInsideTheScreen()
    {
        QFETCH(WindowMaker, make);
        // Declared before the window so that the folder outlives it.
        inkhold::test::TestSandbox sandbox;
        const std::unique_ptr<QWidget> window = make(sandbox.dir.path());
        const QRect area = availableArea();
        // Puts about half of the window past the bottom right corner. With a right edge at 799 and
        // a width of 400, left is 599 and some 200 pixels stick out.
        window->move(area.right() - window->width() / 2, area.bottom() - window->height() / 2);
        window->show();
        // The frame geometry includes the title bar and borders, so these must be on the screen
        // too, not just the contents.
        QVERIFY(area.contains(window->frameGeometry()));
        window->close();
    }
};

QTEST_MAIN(ScreenBoundsTest)
#include "ScreenBoundsTest.moc"
