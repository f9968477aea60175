// SPDX-License-Identifier: MIT
#include "platform/desktop/MessageBoxWidth.h"
#include "platform/desktop/QtCommonDialog.h"
#include "platform/desktop/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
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

    // The same dialogs on a display of their own with the GTK platform theme,
    // whose chooser is GTK's own window: it must be titled as well. (Qt's
    // widget dialog above titles itself; the desktop's chooser does not.)
    void desktopFileChoosersAreTitled_data() { fileDialogsAreTitled_data(); }
    void desktopFileChoosersAreTitled()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        const QString theme = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                              QStringLiteral("/platformthemes/libqgtk3.so");
        if (!QFile::exists(theme) || QStandardPaths::findExecutable("xwininfo").isEmpty())
            QSKIP("scripts/install-deps installs the GTK platform theme and xwininfo");
        QProcess server;
        server.start("Xvfb",
                     {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        bool numbered = false;
        const int number = server.waitForStarted(5000) && server.waitForReadyRead(10000)
                               ? server.readAllStandardOutput().trimmed().toInt(&numbered)
                               : -1;
        if (!numbered)
            QSKIP("Xvfb cannot start here");
        const QString display = ":" + QString::number(number);

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        QProcess peer;
        peer.setProcessEnvironment(environment);
        peer.start(INKHOLD_FILE_DIALOG_PEER, save ? QStringList{"save"} : QStringList{});
        QVERIFY(peer.waitForStarted());
        // GTK names its windows' class after the program, capitalised: the
        // chooser is the window of that class with the dialog's size.
        const QRegularExpression chooser(
            QStringLiteral(
                R"re(^\s*0x[0-9a-f]+ (.*): \("file_dialog_peer" "File_dialog_peer"\)\s+(\d+)x(\d+))re"),
            QRegularExpression::MultilineOption);
        QString shownTitle = "no chooser";
        QString windows;
        for (int tries = 0; tries < 100 && peer.state() == QProcess::Running; ++tries) {
            QTest::qWait(200);
            QProcess list;
            list.start("xwininfo", {"-display", display, "-root", "-tree"});
            list.waitForFinished(5000);
            windows = QString::fromLocal8Bit(list.readAllStandardOutput());
            bool found = false;
            for (auto it = chooser.globalMatch(windows); it.hasNext();) {
                const QRegularExpressionMatch window = it.next();
                if (window.captured(2).toInt() >= 200 && window.captured(3).toInt() >= 200) {
                    shownTitle = window.captured(1);
                    found = true;
                }
            }
            if (found)
                break;
        }
        peer.kill();
        peer.waitForFinished();
        server.terminate();
        server.waitForFinished();
        QVERIFY2(shownTitle != "no chooser", qPrintable(windows));
        QCOMPARE(shownTitle, "\"" + title + "\"");
    }
};

QTEST_MAIN(QtStandardDialogsTest)
#include "QtStandardDialogsTest.moc"
