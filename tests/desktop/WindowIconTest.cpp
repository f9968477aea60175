// SPDX-License-Identifier: MIT
#include "frame/Form3.h"
#include "frame/ProgramIdentity.h"
#include "ledgerly/ProgramIdentity.h"
#include "ledgerly/frmSimpleExport.h"
#include "markbench/shell/ProgramIdentity.h"
#include "markbench/shell/frmMain.h"
#include "markbench/tools/progress/frmStatus.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/TestSandbox.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using namespace markbench;

namespace {

// Compares the icons that windows and programs carry with the picture files installed for the
// desktop, pixel by pixel at each size listed here. Windows are built by makers held in a test
// table, and programs are checked by applying their identity and reading back what the application
// object then reports. The desktop entry files must agree with the same ids and names. The
// pictures themselves are also examined for clear corners and, at small sizes, for sharp edges.
const QList<int> kSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The first arg() fills both %1 places and the second fills %2, so size 48 gives a path through
// 48x48/apps to the id's PNG file.
QString installedPicture(const QString &id, int size)
{
    return QStringLiteral(INKHOLD_DESKTOP_DIR "/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
}

// Whether an icon draws, at every installed size, exactly the installed picture.
QString differenceFromInstalled(const QIcon &icon, const QString &id)
{
    // Stops at the first size that fails and returns a message for the caller to print; an empty
    // string means that every size matched.
    for (int size : kSizes) {
        const QImage installed(installedPicture(id, size));
        // A file that is absent or unreadable loads as a null image. Without this check an empty
        // icon would also give a null image, and the two would compare as equal.
        if (installed.isNull())
            return QStringLiteral("no picture %1").arg(installedPicture(id, size));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        // Images in different pixel formats can compare as unequal even when they look the same,
        // so both are brought to one format. Premultiplying also drops the colour hidden under
        // fully transparent pixels.
        if (shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) !=
            installed.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            return QStringLiteral("differs at %1 px").arg(size);
    }
    return QString();
}

using WindowMaker = std::function<std::unique_ptr<QWidget>(inkhold::test::TestSandbox &,
                                                           platform::SettingsStore &)>;
using Apply = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(Apply)

class WindowIconTest : public QObject
{
    Q_OBJECT
private slots:
    void windowsShowTheInstalledIcon_data()
    {
        QTest::addColumn<QString>("id");
        // Each maker is handed both the sandbox and the settings store, and uses what its window
        // needs: the main window takes the store, the export window a folder, the other two
        // neither.
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("markbench main window")
            << "example.inkhold.Markbench" << WindowMaker([](auto &, auto &settings) {
                   return std::unique_ptr<QWidget>(new frmMain(settings));
               });
        QTest::newRow("markbench progress window")
            << "example.inkhold.Markbench"
            << WindowMaker([](auto &, auto &) { return std::unique_ptr<QWidget>(new frmStatus); });
        QTest::newRow("frame launcher")
            << "example.inkhold.Frame" << WindowMaker([](auto &, auto &) {
                   return std::unique_ptr<QWidget>(new frame::Form3);
               });
        QTest::newRow("ledgerly export window")
            << "example.inkhold.Ledgerly" << WindowMaker([](auto &sandbox, auto &) {
                   return std::unique_ptr<QWidget>(
                       new ledgerly::frmSimpleExport(sandbox.dir.path()));
               });
    }
    void windowsShowTheInstalledIcon()
    {
        QFETCH(QString, id);
        QFETCH(WindowMaker, make);
        inkhold::test::TestSandbox sandbox;
        // Keeps the settings in a sandbox file, away from the user's own. Both are declared before
        // the window, which is therefore destroyed first.
        const auto settings = platform::SettingsStore::atFile(sandbox.path("Inkhold.conf"));
        const std::unique_ptr<QWidget> window = make(sandbox, *settings);
        const QString difference = differenceFromInstalled(window->windowIcon(), id);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void eachProgramNamesItsDesktopEntry_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        // The identity functions are held as values, so one test body can run them all.
        QTest::addColumn<Apply>("apply");
        QTest::newRow("markbench") << "example.inkhold.Markbench"
                                   << "Markwright Studio" << Apply(applyProgramIdentity);
        QTest::newRow("frame") << "example.inkhold.Frame"
                               << "Paneweaver" << Apply(frame::applyProgramIdentity);
        QTest::newRow("ledgerly") << "example.inkhold.Ledgerly"
                                  << "Tallyport" << Apply(ledgerly::applyProgramIdentity);
    }
    void eachProgramNamesItsDesktopEntry()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(Apply, apply);
        const QString before = QApplication::applicationName();
        apply();
        const QString desktopFile = QGuiApplication::desktopFileName();
        const QString appName = QApplication::applicationName();
        const QString version = QApplication::applicationVersion();
        const QIcon icon = QApplication::windowIcon();
        // The results are copied out and the shared state put back before the first check, because
        // a failing QCOMPARE returns at once and would leave this program's name and icon to the
        // tests that follow.
        QApplication::setApplicationName(before);
        QGuiApplication::setDesktopFileName(QString());
        QApplication::setWindowIcon(QIcon());

        QCOMPARE(desktopFile, id);
        QCOMPARE(appName, name);
        QCOMPARE(version, QString(INKHOLD_PROJECT_VERSION));
        const QString difference = differenceFromInstalled(icon, id);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The entry's file name must be the id itself, the same text the program gives as its
        // desktop file name.
        QFile entry(QStringLiteral(INKHOLD_DESKTOP_DIR "/") + id + ".desktop");
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The newlines on both sides make the whole line match: neither "GenericName=Paneweaver"
        // nor "Name=Paneweaver 2" would pass for "Name=Paneweaver".
        QVERIFY(text.contains("\nName=" + name.toUtf8() + "\n"));
        QVERIFY(text.contains("\nIcon=" + id.toUtf8() + "\n"));
    }

    // Every picture is transparent outside its shape (no background square), and
    // the small sizes are drawn on whole pixels: a drawing scaled down from a
    // larger one leaves a fringe of half-covered pixels around every edge.
    void picturesAreTransparentAndCrisp_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("size");
        for (const QString id :
             {"example.inkhold.Markbench", "example.inkhold.Frame", "example.inkhold.Ledgerly"}) {
            // Three ids at eight sizes give 24 rows, with names such as "example.inkhold.Frame
            // 48", so a failure points to one file.
            for (int size : kSizes)
                QTest::addRow("%s %d", qPrintable(id), size) << id << size;
        }
    }
    void picturesAreTransparentAndCrisp()
    {
        QFETCH(QString, id);
        QFETCH(int, size);
        const QImage picture =
            QImage(installedPicture(id, size)).convertToFormat(QImage::Format_ARGB32);
        // Also catches a picture that did not load, whose size is 0 by 0, and keeps the pixel
        // reads below within the image.
        QCOMPARE(picture.size(), QSize(size, size));
        const int last = size - 1;
        int clearCorners = 0;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            clearCorners += qAlpha(picture.pixel(corner)) == 0;
        // A filled background square would leave no corner clear. Two are enough, so a shape may
        // reach into the other two.
        QVERIFY2(clearCorners >= 2,
                 qPrintable(QStringLiteral("%1 corners are clear").arg(clearCorners)));
        // Only 16, 22, 24 and 32 go on to the edge check; larger pictures may have more soft
        // pixels.
        if (size > 32)
            return;
        int partial = 0;
        int covered = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(picture.pixel(x, y));
                // The comparisons add 0 or 1. A half-covered pixel counts in both totals, a solid
                // one only in covered.
                partial += alpha > 0 && alpha < 255;
                covered += alpha > 0;
            }
        }
        // At most a tenth of the covered pixels may be partial, in whole-number arithmetic: with
        // 200 covered, 20 partial pass (200 <= 200) and 21 fail (210 > 200).
        QVERIFY2(
            partial * 10 <= covered,
            qPrintable(QStringLiteral("%1 of %2 pixels half covered").arg(partial).arg(covered)));
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
