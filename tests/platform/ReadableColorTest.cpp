// SPDX-License-Identifier: MIT
#include "platform/desktop/ReadableColor.h"

#include <QLabel>
#include <QTest>

using namespace platform;

// Checks colour handling in three stages: the contrast ratio of two colours, the choice of black
// or white text for a background, and a widget whose background is forced. The first two run once
// per data row. The last follows a palette from a form down to its child label.
class ReadableColorTest : public QObject
{
    Q_OBJECT
private slots:
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(0x12, 0x34, 0x56) << QColor(0x12, 0x34, 0x56) << 1.0;
        // The greys either side of the 4.5 line.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("white on navy") << QColor(Qt::white) << QColor(0x00, 0x00, 0x80) << 16.0;
        // Red alone has a relative luminance of 0.2126, so the ratio is (0.2126 + 0.05) / (0 +
        // 0.05), about 5.25.
        QTest::newRow("pure red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
    }

    void contrastRatio()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // Inside the class the slot hides the function of the same name, so the namespace must be
        // spelled out. The tolerance covers expected ratios rounded to two decimals.
        QVERIFY2(qAbs(platform::contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(platform::contrastRatio(first, second))));
    }

    void readableTextColor_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light grey") << QColor(0xC0, 0xC0, 0xC0) << QColor(Qt::black);
        QTest::newRow("navy") << QColor(0x00, 0x00, 0x80) << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark scheme grey") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white);
        // Middle grey reads slightly better in black.
        QTest::newRow("#777777") << QColor(0x77, 0x77, 0x77) << QColor(Qt::black);
        // White reaches about 8.6 against pure blue, black only about 2.4.
        QTest::newRow("pure blue") << QColor(Qt::blue) << QColor(Qt::white);
        QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::black);
    }

    void readableTextColor()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(platform::readableTextColor(background), text);
    }

    // The label sets no palette of its own, so the colours read from it are those it inherits from
    // the form.
    void forcedBackgroundCarriesItsTextColour()
    {
        QWidget form;
        auto *caption = new QLabel("Caption", &form);
        forceBackground(form, QColor(0x00, 0x00, 0x80));
        QVERIFY(form.autoFillBackground());
        QCOMPARE(caption->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
        // A colour the form names is kept, however it reads.
        forceBackground(form, QColor(Qt::white), QColor(0xFF, 0xFF, 0x00));
        // Yellow on white has a contrast of only about 1.07, yet it replaces the white text of the
        // first call.
        QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    }
};

QTEST_MAIN(ReadableColorTest)
#include "ReadableColorTest.moc"
