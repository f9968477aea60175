// SPDX-License-Identifier: MIT
#include "markbench/tools/progress/frmStatus.h"
#include "platform/desktop/Twips.h"
#include "tests/support/TestSandbox.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

using namespace markbench;

// Checks the progress window: how it looks when created, which values its bar accepts, and its
// life over a modal dialog. The first two parts use a window on the stack that is not shown. The
// last creates one on the heap with the caller as parent and takes it through the order a caller
// follows: show, set caption and value, raise, unload. Unloading hides the window at once but
// deletes it later, so the test has to deliver that deletion itself.
class frmStatusTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY2(inkhold::test::visibleTopLevelWindows().isEmpty(), "window left open");
    }

    void loadsCentredWithProcessingAndAnEmptyBar()
    {
        frmStatus status;
        QCOMPARE(status.windowTitle(), QString("Markwright Studio"));
        QCOMPARE(status.Label1->text(), QString("Processing"));
        QCOMPARE(status.progress->minimum(), 0);
        QCOMPARE(status.progress->maximum(), 100);
        QCOMPARE(status.value(), 0);
        // A twip is 1/1440 inch, so at 96 dots per inch 15 of them make a pixel and this size
        // comes to 368 by 75.
        QCOMPARE(status.size(), platform::twipsSize(5520, 1125));
        // Without these buttons the title bar offers the user no way to close or resize the
        // window.
        QVERIFY(!status.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!status.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Each half is rounded on its own, so the formula must match to the pixel: a screen 1366
        // wide and a window 367 wide give 683 - 183 = 500, where halving the difference would give
        // 499.
        QCOMPARE(status.pos(), QPoint(screen.width() / 2 - status.width() / 2,
                                      screen.height() / 2 - status.height() / 2));
    }

    // Values outside the range are dropped and not clamped: after 40, a 101 leaves 40 and not 100,
    // and -1 leaves 40 and not 0.
    void takesOnlyValuesFromZeroToHundred_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("0 empties the bar") << 40 << 0 << 0;
        QTest::newRow("100 fills it") << 40 << 100 << 100;
        QTest::newRow("a middle value") << 0 << 57 << 57;
        QTest::newRow("101 is ignored") << 40 << 101 << 40;
        QTest::newRow("-1 is ignored") << 40 << -1 << 40;
        QTest::newRow("a huge value is ignored") << 100 << 1000000 << 100;
    }
    void takesOnlyValuesFromZeroToHundred()
    {
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(int, shown);
        frmStatus status;
        status.setValue(start);
        status.setValue(value);
        QCOMPARE(status.value(), shown);
        QCOMPARE(status.progress->value(), shown);
    }

    // The caller's dialog is modal; the progress window is shown over it
    // without blocking the caller, driven, raised and unloaded.
    void showsOverAModalDialogAndIsDrivenByItsCaller()
    {
        QDialog caller;
        caller.setModal(true);
        caller.show();
        // The QPointer turns null when the window is deleted, which is how the deletion is seen
        // below.
        QPointer<frmStatus> status = new frmStatus(&caller);
        status->showModeless();
        QVERIFY(status->isVisible());
        // It has a parent and must still be a window of its own, not a widget placed inside the
        // caller.
        QVERIFY(status->isWindow());
        QVERIFY(!status->isModal());
        status->setCaption("Processing File 1...");
        QCOMPARE(status->Label1->text(), QString("Processing File 1..."));
        status->setValue(30);
        QCOMPARE(status->value(), 30);

        QWidget other;
        other.show();
        other.raise();
        status->bringToFront();
        // Only visibility is checked, since the stacking order is up to the window system.
        QVERIFY(status->isVisible());

        status->unload();
        QVERIFY(!status->isVisible());
        // No event loop runs here, so the pending deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(status.isNull());
        // Unloading must not take the caller down with it.
        QVERIFY(caller.isVisible());
    }
};

QTEST_MAIN(frmStatusTest)
#include "frmStatusTest.moc"
