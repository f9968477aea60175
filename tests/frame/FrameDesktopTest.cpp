// SPDX-License-Identifier: MIT
#include "frame/Form1.h"
#include "frame/Form2.h"
#include "frame/Form3.h"
#include "frame/FormClient.h"
#include "tests/support/FormFit.h"
#include "tests/support/TextContrast.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace inkhold::test;

namespace {

using MakeForm = std::function<std::unique_ptr<QWidget>(frame::FrameSettings &)>;

} // namespace

// Builds the launcher, columns and rows windows under different desktop conditions and inspects
// the result without showing them. Makers in the test tables let one test body serve all three
// windows. Each condition, such as a larger font or a dark scheme, is a local object put in place
// before the window is made. Scaling is handled differently, by having the checks pass in a
// separate scaled run.
Q_DECLARE_METATYPE(MakeForm)

// How the three windows meet a desktop's font, scaling and colour scheme.
class FrameDesktopTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test does not run a slot ending in _data as a test, so this one can serve as a table that
    // another _data slot calls.
    void forms_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::newRow("launcher") << MakeForm(
            [](frame::FrameSettings &) { return std::make_unique<frame::Form3>(); });
        QTest::newRow("columns") << MakeForm([](frame::FrameSettings &settings) {
            return std::make_unique<frame::Form1>(settings);
        });
        QTest::newRow("rows") << MakeForm([](frame::FrameSettings &settings) {
            return std::make_unique<frame::Form2>(settings);
        });
    }

    void formsKeepTheirLookUnderALargerDesktopFont_data() { forms_data(); }
    void formsKeepTheirLookUnderALargerDesktopFont()
    {
        QFETCH(MakeForm, make);
        // The makers take the settings by reference, so they are declared before the form and
        // outlive it.
        frame::FrameSettings settings;
        const std::unique_ptr<QWidget> form = make(settings);
        // The captions must fit under the ordinary font first; otherwise matching geometries below
        // would prove little.
        const QStringList clipped = captionsThatDoNotFit(*form);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; ")));

        // The second form is made while the larger font is in force and with settings of its own,
        // so the font is the intended difference between the two.
        LargerDesktopFont larger(1.4);
        frame::FrameSettings largerSettings;
        const std::unique_ptr<QWidget> again = make(largerSettings);
        QCOMPARE(controlGeometries(*again), controlGeometries(*form));
        QCOMPARE(captionsThatDoNotFit(*again), QStringList());
    }

    void formsFitWhenTheDesktopIsScaled()
    {
        // Keeps a run that is already scaled from starting the scaled check again.
        if (runningUnderScaling())
            QSKIP("this is the scaled run");
        const platform::Result scaled = passesUnderScaling(2.0);
        QVERIFY2(!scaled.failed(), qPrintable(scaled.text()));
    }

    void launcherArtworkIsDrawnForTheScreen()
    {
        frame::Form3 launcher;
        const QPixmap &picture = launcher.findChild<frame::FormClient *>()->picture();
        QCOMPARE(picture.devicePixelRatio(), launcher.devicePixelRatioF());
        // The size in logical pixels stays fixed while the real one follows the screen: at a ratio
        // of 2 the picture must hold 484 by 490 pixels. One drawn at 242 by 245 and stretched
        // would fail.
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(242, 245));
        QCOMPARE(picture.size(), QSize(242, 245) * launcher.devicePixelRatioF());
        const QList<QSize> sizes = launcher.windowIcon().availableSizes();
        for (int size : {16, 32, 48, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void captionsReadOnLightAndDarkSchemes_data()
    {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<bool>("dark");
        // Each scheme is paired with each window, which makes six rows.
        for (bool dark : {false, true}) {
            const char *scheme = dark ? "dark" : "light";
            QTest::addRow("launcher, %s", scheme)
                << MakeForm([](frame::FrameSettings &) { return std::make_unique<frame::Form3>(); })
                << dark;
            QTest::addRow("columns, %s", scheme) << MakeForm([](frame::FrameSettings &settings) {
                return std::make_unique<frame::Form1>(settings);
            }) << dark;
            QTest::addRow("rows, %s", scheme) << MakeForm([](frame::FrameSettings &settings) {
                return std::make_unique<frame::Form2>(settings);
            }) << dark;
        }
    }

    void captionsReadOnLightAndDarkSchemes()
    {
        QFETCH(MakeForm, make);
        QFETCH(bool, dark);
        // Must stand before the form is made, so that the form is built under this scheme. Locals
        // are destroyed in reverse order, so the scheme also lasts until the form is gone.
        DesktopScheme scheme(dark ? darkScheme() : lightScheme());
        frame::FrameSettings settings;
        const std::unique_ptr<QWidget> form = make(settings);
        const QStringList hard = captionsHardToRead(*form);
        QVERIFY2(hard.isEmpty(), qPrintable(hard.join(u"; ")));
    }
};

QTEST_MAIN(FrameDesktopTest)
#include "FrameDesktopTest.moc"
