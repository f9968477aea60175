// SPDX-License-Identifier: MIT
#include "platform/desktop/MessageBoxWidth.h"

#include <QMessageBox>
#include <QTest>

using namespace platform;

namespace {

// The shown box's width, and the width its title needs.
QPair<int, int> shownWidth(const QString &title, const QString &text, bool roomForTitle)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    // Without this step the box keeps the width Qt gives it, which serves as the measure for
    // comparison.
    if (roomForTitle)
        makeRoomForTitle(box);
    // The layout settles the final size when the box is shown, so both widths are read only
    // afterwards, from the same box.
    box.show();
    return {box.width(), titleBarWidth(box)};
}

} // namespace

class MessageBoxWidthTest : public QObject
{
    Q_OBJECT
private slots:
    void boxIsWideEnoughForItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("widened");
        QTest::newRow("long title, short text") << "Markwright Studio: the working folder"
                                                << "x" << true;
        QTest::newRow("program title, one word") << "Markwright Studio"
                                                 << "Done." << true;
        // The 31-character sentence four times over makes 124 characters, against a title of five.
        const QString longText = QString("The file could not be written. ").repeated(4);
        QTest::newRow("text wider than the title") << "error" << longText << false;
    }

    void boxIsWideEnoughForItsTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, widened);
        // The same title and text are measured twice, so any difference between the two widths
        // comes from making room for the title.
        const int plain = shownWidth(title, text, false).first;
        const auto [roomy, needed] = shownWidth(title, text, true);
        QVERIFY2(roomy >= needed, qPrintable(QString("%1 < %2").arg(roomy).arg(needed)));
        // A box already wide enough must keep its width to the pixel; being merely no narrower
        // than the title would not show that.
        if (widened)
            QVERIFY2(roomy > plain, qPrintable(QString("%1 vs %2").arg(roomy).arg(plain)));
        else
            QCOMPARE(roomy, plain);
    }
};

QTEST_MAIN(MessageBoxWidthTest)
#include "MessageBoxWidthTest.moc"
