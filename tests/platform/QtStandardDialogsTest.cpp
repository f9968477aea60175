#include "platform/MessageBoxWidth.h"
#include "platform/QtCommonDialog.h"
#include "platform/QtDialogs.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace platform;

namespace {

// Runs look on the modal dialog that asking opens, then cancels it.
void whileAsking(const std::function<void()> &ask, const std::function<void(QDialog &)> &look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        look(*dialog);
        dialog->reject();
    });
    ask();
    QVERIFY2(seen, "no dialog was shown");
}

} // namespace

// The real boxes and file dialogs as a window manager meets them.
class QtStandardDialogsTest : public QObject
{
    Q_OBJECT
private slots:
    // A window manager cuts a title wider than its window.
    void inputBoxIsWideEnoughForItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("save name") << "include html extension";
        QTest::newRow("source name") << "source file name";
    }
    void inputBoxIsWideEnoughForItsTitle()
    {
        QFETCH(QString, title);
        QtDialogs dialogs;
        int width = 0;
        int needed = 0;
        QString shownTitle;
        QString answer = "not asked";
        whileAsking([&] { answer = dialogs.inputBox(nullptr, "file name", title); },
                    [&](QDialog &dialog) {
                        width = dialog.width();
                        needed = titleBarWidth(dialog);
                        shownTitle = dialog.windowTitle();
                    });
        QCOMPARE(shownTitle, title);
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
        QCOMPARE(answer, QString());
    }

    // A desktop's own file chooser (a GTK platform theme) shows only the
    // title the program gives it.
    void fileDialogsAreTitled_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::newRow("Open") << false << "Open";
        QTest::newRow("Save As") << true << "Save As";
    }
    void fileDialogsAreTitled()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        QtCommonDialog dialog;
        QString shownTitle;
        whileAsking([&] { save ? dialog.showSave(nullptr) : dialog.showOpen(nullptr); },
                    [&](QDialog &shown) {
                        QVERIFY(qobject_cast<QFileDialog *>(&shown));
                        shownTitle = shown.windowTitle();
                    });
        QCOMPARE(shownTitle, title);
    }
};

INKHOLD_TEST(QtStandardDialogsTest)
#include "QtStandardDialogsTest.moc"
