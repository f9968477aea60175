// SPDX-License-Identifier: MIT
#include "markbench/shell/frmFind.h"
#include "markbench/shell/frmSplash.h"
#include "markbench/tools/ToolsMenu.h"
#include "markbench/tools/duplicatetags/frmDupe.h"
#include "markbench/tools/jumpstart/frmJump.h"
#include "markbench/tools/progress/frmStatus.h"
#include "markbench/tools/tagstripper/frmStrip.h"
#include "platform/desktop/ReadableColor.h"
#include "tests/support/FormFit.h"
#include "tests/support/TextContrast.h"
#include "tests/support/WorkbenchFixture.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace inkhold::test;
using namespace markbench;

namespace {

using MakeForm = std::function<std::unique_ptr<QWidget>(frmMain &)>;

// The Find dialog is made only through the menu command, which shows it; one
// main window holds one.
std::unique_ptr<QWidget> findDialog(frmMain &main)
{
    // The caller gets ownership and must destroy the dialog before its main window. It is hidden
    // again because the checks need no visible window.
    frmFind::showFor(main);
    std::unique_ptr<QWidget> find(frmFind::of(main));
    find->hide();
    return find;
}

// Every window of the workbench that is laid out in twips.
void addForms()
{
    // Rows carry a function instead of a finished form, because the form must be built inside the
    // test, after its fixture and its font or colour scheme are in place.
    QTest::newRow("splash") << MakeForm([](frmMain &main) {
        auto splash = std::make_unique<frmSplash>(&main);
        // Keeps the splash's timer from firing while the form is being measured.
        splash->Timer1->stop();
        return splash;
    });
    QTest::newRow("find") << MakeForm(findDialog);
    QTest::newRow("jump start") << MakeForm(
        [](frmMain &main) { return std::make_unique<frmJump>(main); });
    QTest::newRow("tag stripper") << MakeForm(
        [](frmMain &main) { return std::make_unique<frmStrip>(main); });
    QTest::newRow("duplicate tag finder")
        << MakeForm([](frmMain &main) { return std::make_unique<frmDupe>(main); });
    QTest::newRow("progress") << MakeForm(
        [](frmMain &main) { return std::make_unique<frmStatus>(&main); });
}

// The main window without showing it: the forms only need it as a parent.
frmMain &workbench(WorkbenchFixture &f)
{
    // The fixture owns the main window, so the returned reference is valid only while the fixture
    // lives and keeps this window.
    f.main = std::make_unique<frmMain>(*f.settings, toolsMenu());
    return *f.main;
}

// Jump Start's four preview labels show the page's chosen text colours on its
// chosen background; how well they read is the page author's choice.
bool isColorPreview(const QString &finding)
{
    // A finding starts with the label's name; the colon keeps a longer name that begins the same
    // way from matching.
    for (const char *name : {"lblText:", "lblLink:", "lblVisited:", "lblActive:"}) {
        if (finding.startsWith(QLatin1String(name)))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(MakeForm)

// How the workbench's windows meet a desktop's font, scaling and colour scheme.
class MarkbenchDesktopTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and every data row, so a window left open is
    // blamed on the row that left it.
    void cleanup() { QVERIFY2(visibleTopLevelWindows().isEmpty(), "window left open"); }

    void formsKeepTheirLookUnderALargerDesktopFont_data()
    {
        QTest::addColumn<MakeForm>("make");
        addForms();
    }
    void formsKeepTheirLookUnderALargerDesktopFont()
    {
        QFETCH(MakeForm, make);
        WorkbenchFixture f;
        // Declared after the fixture and so destroyed before it: the form goes before the main
        // window that is its parent.
        const std::unique_ptr<QWidget> form = make(workbench(f));
        QCOMPARE(captionsThatDoNotFit(*form), QStringList());

        // In force from here to the end of the test. The first form was built and checked under
        // the normal font and stays alive as the measure for the second.
        LargerDesktopFont larger(1.4);
        WorkbenchFixture second;
        const std::unique_ptr<QWidget> again = make(workbench(second));
        // The larger font must not move or resize a control, and the captions must still fit in
        // the unchanged space.
        QCOMPARE(controlGeometries(*again), controlGeometries(*form));
        QCOMPARE(captionsThatDoNotFit(*again), QStringList());
    }

    void formsFitWhenTheDesktopIsScaled()
    {
        // Without this skip the scaled run would start a scaled run of its own.
        if (runningUnderScaling())
            QSKIP("this is the scaled run");
        const platform::Result scaled = passesUnderScaling(2.0);
        QVERIFY2(!scaled.failed(), qPrintable(scaled.text()));
    }

    // Menus and the document's fixed-width text keep their own fonts.
    void menusAndDocumentTextFollowTheDesktop()
    {
        // Set before any widget is made, so the tool's menus and the plain ones below start from
        // the same desktop fonts.
        LargerDesktopFont larger(1.4);
        WorkbenchFixture f;
        frmMain &main = workbench(f);
        frmJump jump(main);
        main.NewDocumentWindow();
        // A bare menu bar and menu show what the desktop gives a widget whose font nobody has set.
        const QMenuBar desktopBar;
        const QMenu desktopMenu;
        QCOMPARE(jump.menuBar->font(), desktopBar.font());
        QCOMPARE(jump.mnuFile->font(), desktopMenu.font());
        QCOMPARE(f.doc(0)->Text1->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }

    void captionsReadOnLightAndDarkSchemes_data()
    {
        // addForms streams one value per row, so it cannot serve here, where each row also needs
        // its scheme. The suffix keeps the row names apart.
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<bool>("dark");
        for (bool dark : {false, true}) {
            const QByteArray scheme = dark ? ", dark" : ", light";
            QTest::newRow("splash" + scheme)
                << MakeForm([](frmMain &main) { return std::make_unique<frmSplash>(&main); })
                << dark;
            QTest::newRow("find" + scheme) << MakeForm(findDialog) << dark;
            QTest::newRow("jump start" + scheme)
                << MakeForm([](frmMain &main) { return std::make_unique<frmJump>(main); }) << dark;
            QTest::newRow("tag stripper" + scheme)
                << MakeForm([](frmMain &main) { return std::make_unique<frmStrip>(main); }) << dark;
            QTest::newRow("duplicate tag finder" + scheme)
                << MakeForm([](frmMain &main) { return std::make_unique<frmDupe>(main); }) << dark;
            QTest::newRow("progress" + scheme)
                << MakeForm([](frmMain &main) { return std::make_unique<frmStatus>(&main); })
                << dark;
        }
    }
    void captionsReadOnLightAndDarkSchemes()
    {
        QFETCH(MakeForm, make);
        QFETCH(bool, dark);
        // Comes before the form, so that the form is built under the scheme and is gone before the
        // scheme object is destroyed.
        DesktopScheme scheme(dark ? darkScheme() : lightScheme());
        WorkbenchFixture f;
        const std::unique_ptr<QWidget> form = make(workbench(f));
        QStringList hard = captionsHardToRead(*form);
        // Drops the preview labels' findings before the check; a finding about another caption
        // still fails the row.
        hard.removeIf(isColorPreview);
        QVERIFY2(hard.isEmpty(), qPrintable(hard.join(u"; ")));
    }

    // The preview shows the page's colours, not the scheme's.
    void jumpStartPreviewKeepsThePageColorsOnADarkScheme()
    {
        DesktopScheme scheme(darkScheme());
        WorkbenchFixture f;
        frmJump jump(workbench(f));
        // White is the initial background, 16777215, whatever the scheme says.
        QCOMPARE(jump.Picture1->palette().color(QPalette::Window), QColor(Qt::white));
        // These are the initial colours with red in the low byte: 0 is black, 255 is full red and
        // 192 is QColor(192, 0, 0).
        const std::pair<QLabel *, QColor> labels[] = {
            {jump.lblText, Qt::black},
            {jump.lblLink, QColor(255, 0, 0)},
            {jump.lblVisited, QColor(192, 0, 0)},
            {jump.lblActive, QColor(255, 0, 0)},
        };
        for (const auto &[label, color] : labels)
            QCOMPARE(label->palette().color(label->foregroundRole()), color);
    }

    // The splash's captions are drawn on its picture, not on a palette colour.
    void splashCaptionsReadOnItsPicture()
    {
        frmSplash splash;
        splash.Timer1->stop();
        const QList<QLabel *> labels = splash.findChildren<QLabel *>();
        // With no labels the loop below would pass without checking anything.
        QVERIFY(labels.size() >= 3);
        // Hiding the children leaves only the splash's own painting in the grab; otherwise the
        // captions' letters would be measured against themselves. A hidden label keeps its
        // geometry.
        for (QWidget *child : splash.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            child->hide();
        const QImage picture = splash.grab().toImage();
        // The grab is in device pixels while label geometry is in logical ones. At a ratio of 2, a
        // label at (10, 20) starts at pixel (20, 40).
        const qreal ratio = picture.devicePixelRatio();
        for (const QLabel *label : labels) {
            const QColor ink = label->palette().color(label->foregroundRole());
            const QRect under(label->geometry().topLeft() * ratio, label->size() * ratio);
            // 21 is the highest contrast there is, black on white, so each pixel can only lower
            // it. The result is the worst pixel under the label, not an average.
            double worst = 21;
            for (int y = under.top(); y <= under.bottom() && y < picture.height(); ++y) {
                for (int x = under.left(); x <= under.right(); ++x)
                    worst = std::min(worst, platform::contrastRatio(ink, picture.pixelColor(x, y)));
            }
            // 4.5 is the WCAG AA minimum for normal text.
            QVERIFY2(worst >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(label->text()).arg(worst)));
        }
    }

    // When a tool's run ends, the user types on in its (last) result window.
    void resultWindowTakesTheKeyboard_data()
    {
        // The tool is given by the name of its menu item, which the test looks up in the open
        // document's window.
        QTest::addColumn<QString>("tool");
        QTest::newRow("duplicate tag finder") << "mnuDupe";
        QTest::newRow("tag stripper") << "mnuStrip";
        QTest::newRow("jump start") << "mnuJump";
    }
    void resultWindowTakesTheKeyboard()
    {
        QFETCH(QString, tool);
        WorkbenchFixture f;
        frmMain &main = f.start();
        // Fills slot 0, whose menu starts the tool; the result must therefore land in a later
        // slot.
        main.NewDocumentWindow();
        const QString page = TestSandbox::fixture("dupe/links1.html");
        // Set up before the menu item is triggered, since the tool's dialog is filled in and
        // accepted from here. The cast tells which of the three dialogs has opened.
        f.sandbox.dialogs.onModal([&](QDialog &dialog) {
            if (auto *dupe = qobject_cast<frmDupe *>(&dialog)) {
                dupe->txtFile1->setText(page);
                dupe->txtFile2->setText(TestSandbox::fixture("dupe/links2.html"));
                dupe->chkSearch->setChecked(true);
                QTest::mouseClick(dupe->cmdOk, Qt::LeftButton);
            } else if (auto *strip = qobject_cast<frmStrip *>(&dialog)) {
                strip->txtInput->setText(page);
                QTest::mouseClick(strip->cmdStrip, Qt::LeftButton);
            } else if (auto *jump = qobject_cast<frmJump *>(&dialog)) {
                QTest::mouseClick(jump->cmdOk, Qt::LeftButton);
            }
        });
        WorkbenchFixture::item(f.doc(0), tool.toLatin1())->trigger();
        // What the windows closed and opened tell the desktop comes in now.
        QTest::qWait(20);

        // A run may open several windows; the one in the last slot is the one that must have the
        // keyboard.
        frmDoc *result = f.doc(main.lastSlot());
        QVERIFY(main.lastSlot() > 0);
        // Three levels have to agree: the active top-level window, the active window inside its
        // MDI area, and the widget with the focus.
        QCOMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(main.mdiArea()->activeSubWindow(), result);
        QCOMPARE(QApplication::focusWidget(), result->Text1);

        // Text and cursor position are taken before the key press, because the expected text is
        // the old one with q inserted at that position.
        const QString before = result->Text1->toPlainText();
        const int at = result->Text1->textCursor().position();
        // The key goes to the main window and not straight to Text1, so it arrives only if the
        // focus really leads there.
        QTest::keyClick(main.windowHandle(), Qt::Key_Q);
        QCOMPARE(result->Text1->toPlainText(), QString(before).insert(at, u'q'));

        // Alt+W must open the menu of the result window, not that of the first document. Escape
        // then closes it, so that no popup outlives the test.
        QTest::keyClick(main.windowHandle(), Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), result->mnuWindow);
        QTest::keyClick(result->mnuWindow, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
};

QTEST_MAIN(MarkbenchDesktopTest)
#include "MarkbenchDesktopTest.moc"
