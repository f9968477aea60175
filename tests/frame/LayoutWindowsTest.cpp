// SPDX-License-Identifier: MIT
#include "FrameFixture.h"
#include "frame/FormClient.h"
#include "platform/desktop/Twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace frame;

namespace {

// Whole pixels hold the twips, so a place may be a pixel off the exact figure.
bool withinAPixel(int pixels, double twips, bool horizontal)
{
    // The conversion takes whole twips, so halves are rounded first: 3027.5 becomes 3028.
    const int exact = horizontal ? platform::twipsToPixelsX(int(std::lround(twips)))
                                 : platform::twipsToPixelsY(int(std::lround(twips)));
    return std::abs(pixels - exact) <= 1;
}

// Any name other than "Form1" opens the rows window. The casts give both branches of the
// conditional one type.
QWidget *openLayout(FrameFixture &program, const QString &window)
{
    return window == u"Form1" ? static_cast<QWidget *>(program.openColumns())
                              : static_cast<QWidget *>(program.openRows());
}

// Finds the bar that moves the split, horizontal in Form1 and vertical in Form2. The name tells it
// from the scroll bars a QPlainTextEdit holds inside. The result is null if there is no such
// child.
QAbstractSlider *splitBar(QWidget *window)
{
    return window->findChild<QScrollBar *>(window->objectName() == u"Form1" ? "HScroll1"
                                                                            : "VScroll1");
}

} // namespace

// Opens the columns window (Form1) and the rows window (Form2) through the launcher and checks
// their controls, menus and split. Both windows write to one FrameSettings record, read here
// through launcher.frameSettings(). Most tests change a control and then compare the record, the
// labels and the preview boxes. The first showing of a window runs its Load and sets defaults;
// hiding keeps the window and its state, while closing it through the frame discards it.
class LayoutWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    // Several tests end with a layout window still open, so this also shows that destroying the
    // fixture takes its windows along.
    void cleanup() { QCOMPARE(inkhold::test::visibleTopLevelWindows(), QStringList()); }

    // Each control at its place after Load, the boxes as the 50/50 split
    // leaves them at the design size: 3027.5 twips wide in the columns window,
    // 1705 high in the rows window with the second box at 1955 and the bar 3410.
    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("twips"); // an empty size: the control sizes itself

        // Builds the row's tag from window and control, as in "Form1 Text1", since both windows
        // use the same names for most of their controls.
        const auto row = [](const char *window, const char *name, const char *kind,
                            const char *text, QRectF twips) {
            QTest::newRow(QByteArray(window).append(' ').append(name).constData())
                << window << name << kind << text << twips;
        };
        // The width is half of what the 6855-twip form leaves after a margin of 800: 6055 / 2 =
        // 3027.5. The second box starts 400 twips after that width, at 3427.5.
        row("Form1", "Text1", "QPlainTextEdit", "frame1", {240, 120, 3027.5, 3495});
        row("Form1", "Text2", "QPlainTextEdit", "frame2", {3427.5, 120, 3027.5, 3495});
        row("Form1", "HScroll1", "QScrollBar", "", {120, 3840, 6612, 252});
        // The zero size marks a label that takes its size hint, so just its position is fixed.
        row("Form1", "Label1", "QLabel", "50%", {1080, 4200, 0, 0});
        row("Form1", "Label2", "QLabel", "50%", {4680, 4200, 0, 0});
        row("Form1", "Option1", "QRadioButton", "AutoScroll", {960, 4560, 1335, 375});
        row("Form1", "Option2", "QRadioButton", "NoScroll", {2880, 4560, 1335, 375});
        row("Form1", "Check1", "QCheckBox", "NoResize", {4680, 4560, 1455, 375});
        // Here the first preview is a one-line edit, unlike in Form1, so code serving both windows
        // cannot assume one class for Text1.
        row("Form2", "Text1", "QLineEdit", "frame1", {1680, 120, 3735, 1705});
        // Each height is its share of the 4410-twip form less 500: 2205 - 500 = 1705. The second
        // box starts 250 below that, at 1955, and the bar is as long as both boxes together, 3410.
        row("Form2", "Text2", "QPlainTextEdit", "frame2", {1680, 1955, 3735, 1705});
        row("Form2", "VScroll1", "QScrollBar", "", {5640, 120, 255, 3410});
        row("Form2", "Label1", "QLabel", "50%", {6120, 1320, 975, 375});
        row("Form2", "Label2", "QLabel", "50%", {6240, 3600, 975, 375});
        row("Form2", "Option1", "QRadioButton", "AutoScroll", {240, 720, 1215, 495});
        row("Form2", "Option2", "QRadioButton", "NoScroll", {240, 1920, 1215, 495});
        row("Form2", "Check1", "QCheckBox", "NoResize", {240, 3000, 1215, 495});
    }

    void controlsAtTheirPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QRectF, twips);
        FrameFixture program;
        QWidget *form = openLayout(program, window);
        QVERIFY(form);
        QWidget *control = form->findChild<QWidget *>(name);
        QVERIFY(control);
        // Compares the run-time class name, so a subclass with its own Q_OBJECT would not pass as
        // the plain control.
        QCOMPARE(control->metaObject()->className(), kind);
        QVERIFY(control->isVisible());
        // A scroll bar matches none of the branches below and leaves this null, which compares
        // equal to the empty text in its row.
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown = button->text();
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            shown = line->text();
        else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
            shown = box->toPlainText();
        QCOMPARE(shown, text);

        const QRect place = control->geometry();
        QVERIFY2(withinAPixel(place.x(), twips.x(), true), qPrintable(QString::number(place.x())));
        QVERIFY2(withinAPixel(place.y(), twips.y(), false), qPrintable(QString::number(place.y())));
        // QSizeF counts as empty when either side is zero or less, which sends the two Form1
        // labels to the other branch.
        if (!twips.size().isEmpty()) {
            QVERIFY2(withinAPixel(place.width(), twips.width(), true),
                     qPrintable(QString::number(place.width())));
            QVERIFY2(withinAPixel(place.height(), twips.height(), false),
                     qPrintable(QString::number(place.height())));
        } else {
            QCOMPARE(place.size(), control->sizeHint());
        }
        QCOMPARE(control->font().family(), QString("MS Sans Serif"));
        QVERIFY(control->font().bold());
        QCOMPARE(control->font().pointSizeF(), 8.25);
        // A control without visible text, such as the split bar, needs an accessible name so that
        // assistive software can announce it.
        QVERIFY(!control->accessibleName().isEmpty() || !text.isEmpty());
    }

    void windowsAndMenus_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QStringList>("menuNames");
        QTest::addColumn<QStringList>("menuTexts");
        QTest::newRow("columns") << "Form1" << QRect(1425, 1725, 6855, 4980)
                                 << QStringList{"frame1menu", "frame2menu", "writemenu", "quitmenu"}
                                 << QStringList{"frame1", "frame2", "make frame", "quit"};
        // The object names differ between the windows, "makeframemenu" against "writemenu" and
        // "Quitmenu" against "quitmenu", so a lookup by name has to know which window it is in.
        QTest::newRow("rows") << "Form2" << QRect(1410, 1680, 7620, 4410)
                              << QStringList{"frame1menu", "frame2menu", "makeframemenu",
                                             "Quitmenu"}
                              << QStringList{"frame1", "frame2", "make frame", "Quit"};
    }

    void windowsAndMenus()
    {
        QFETCH(QString, window);
        QFETCH(QRect, twips);
        QFETCH(QStringList, menuNames);
        QFETCH(QStringList, menuTexts);
        FrameFixture program;
        // The cast is not checked at run time and relies on both layout windows deriving from
        // FormWindow.
        auto *form = static_cast<FormWindow *>(openLayout(program, window));
        QCOMPARE(form->windowTitle(), QString("Paneweaver"));
        QCOMPARE(form->pos(), platform::twipsPoint(twips.left(), twips.top()));
        // One pixel of tolerance at 96 dpi, for the rounding from twips to pixels and back.
        QVERIFY(std::abs(form->twipsWidth() - twips.width()) <= 15);
        QVERIFY(std::abs(form->twipsHeight() - twips.height()) <= 15);
        // The area under the menu bar is the form's height, so the lowest
        // controls are inside the window.
        auto *client = form->findChild<FormClient *>();
        QCOMPARE(client->height(), platform::twipsToPixelsY(twips.height()));
        // This grey is the form's own, independent of the desktop palette that the launcher
        // follows.
        QCOMPARE(client->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QStringList names, texts;
        for (const QAction *action : form->menuBar()->actions()) {
            // The entries act directly when chosen; none of them opens a submenu.
            QVERIFY(!action->menu());
            names << action->objectName();
            texts << action->text();
        }
        QCOMPARE(names, menuNames);
        QCOMPARE(texts, menuTexts);
    }

    void labelsAndSharesFollowTheBar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("share1");
        for (const char *window : {"Form1", "Form2"}) {
            // Home and End take a Qt slider to its two bounds, so these rows reach 15 and 85
            // without counting steps.
            QTest::addRow("%s to its minimum", window) << window << int(Qt::Key_Home) << 15;
            QTest::addRow("%s to its maximum", window) << window << int(Qt::Key_End) << 85;
        }
        // The arrow pointing away from the first frame widens it.
        QTest::addRow("Form1 one step right") << "Form1" << int(Qt::Key_Right) << 51;
        // One step is one percent: from 50 the first share goes to 51 and the second to 49.
        QTest::addRow("Form2 one step down") << "Form2" << int(Qt::Key_Down) << 51;
    }

    void labelsAndSharesFollowTheBar()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, share1);
        FrameFixture program;
        QWidget *form = openLayout(program, window);
        // Load has already set the even split, so whatever is found after the key press comes from
        // the key.
        QCOMPARE(program.launcher.frameSettings().share1, 50);
        QAbstractSlider *bar = splitBar(form);
        QCOMPARE(bar->minimum(), 15);
        QCOMPARE(bar->maximum(), 85);
        // A QScrollBar takes no focus by default; without this policy the split could not be
        // reached from the keyboard.
        QCOMPARE(bar->focusPolicy(), Qt::StrongFocus);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(bar->value(), share1);
        QCOMPARE(FrameFixture::labelText(form, "Label1"), QString::number(share1) + '%');
        QCOMPARE(FrameFixture::labelText(form, "Label2"), QString::number(100 - share1) + '%');
        QCOMPARE(program.launcher.frameSettings().share1, share1);
        QCOMPARE(program.launcher.frameSettings().share2, 100 - share1);
        // Beyond the bounds the bar stays at them.
        bar->setValue(0);
        // setValue clamps to the range, so 0 arrives as 15 and 100 as 85, and no share outside
        // those bounds reaches the labels.
        QCOMPARE(FrameFixture::labelText(form, "Label1"), QString("15%"));
        bar->setValue(100);
        QCOMPARE(FrameFixture::labelText(form, "Label1"), QString("85%"));
    }

    void optionsSetScrollingAndResize_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("columns") << "Form1";
        QTest::newRow("rows") << "Form2";
    }

    void optionsSetScrollingAndResize()
    {
        QFETCH(QString, window);
        FrameFixture program;
        QWidget *form = openLayout(program, window);
        // A reference to the live record, so the comparisons below see each change without
        // fetching it again.
        const FrameSettings &settings = program.launcher.frameSettings();
        QCOMPARE(settings.scrolling, QString("auto"));
        QCOMPARE(settings.resize, QString("noresize"));

        auto *noResize = FrameFixture::control<QCheckBox>(form, "Check1");
        // The box starts checked, matching "noresize" in the record, so the first click clears it.
        QTest::mouseClick(noResize, Qt::LeftButton);
        QVERIFY(!noResize->isChecked());
        QCOMPARE(settings.resize, QString(""));
        // From the keyboard as well as with the mouse.
        noResize->setFocus();
        QTest::keyClick(noResize, Qt::Key_Space);
        QVERIFY(noResize->isChecked());
        QCOMPARE(settings.resize, QString("noresize"));

        QTest::mouseClick(FrameFixture::control<QRadioButton>(form, "Option2"), Qt::LeftButton);
        QCOMPARE(settings.scrolling, QString("no"));
        // setChecked emits toggled but not clicked, so this shows that the record follows the
        // button's state and not just the mouse.
        FrameFixture::control<QRadioButton>(form, "Option1")->setChecked(true);
        QCOMPARE(settings.scrolling, QString("auto"));
    }

    void sourcesComeFromTheFrameMenus()
    {
        FrameFixture program;
        Form2 *rows = program.openRows();
        // The spaces at both ends are deliberate input: the name must reach the record and the
        // preview untrimmed.
        program.chooseSource(rows, "frame1menu", " top page.htm ");
        program.chooseSource(rows, "frame2menu", "bottom.htm");
        QCOMPARE(program.sandbox.dialogs.inputs.size(), 2);
        QCOMPARE(program.sandbox.dialogs.inputs[0].prompt, QString("file name"));
        QCOMPARE(program.sandbox.dialogs.inputs[0].title, QString("source file name"));
        QCOMPARE(program.launcher.frameSettings().source1, QString(" top page.htm "));
        QCOMPARE(FrameFixture::control<QLineEdit>(rows, "Text1")->text(),
                 QString(" top page.htm "));
        QCOMPARE(FrameFixture::control<QPlainTextEdit>(rows, "Text2")->toPlainText(),
                 QString("bottom.htm"));
        // Cancel empties the source and its preview.
        program.chooseSource(rows, "frame2menu", "");
        // QCOMPARE treats a null and an empty string as equal, so this asks just that nothing is
        // left.
        QCOMPARE(program.launcher.frameSettings().source2, QString());
        QCOMPARE(FrameFixture::control<QPlainTextEdit>(rows, "Text2")->toPlainText(), QString());
    }

    // The record is the program's: the rows window's first showing resets
    // the split and options the columns window set, whose controls keep
    // showing them; the sources stay.
    void firstShowingOfTheOtherWindowResetsTheRecord()
    {
        FrameFixture program;
        Form1 *columns = program.openColumns();
        program.chooseSource(columns, "frame1menu", "menu.htm");
        QTest::mouseClick(FrameFixture::control<QRadioButton>(columns, "Option2"), Qt::LeftButton);
        QTest::mouseClick(FrameFixture::control<QCheckBox>(columns, "Check1"), Qt::LeftButton);
        // The split, like both options before it, is moved off its default; otherwise the reset
        // below could not be told from no change.
        splitBar(columns)->setValue(70);
        const FrameSettings &settings = program.launcher.frameSettings();
        QCOMPARE(settings.scrolling, QString("no"));

        // The first showing runs the Load of the rows window, which writes the defaults into the
        // shared record.
        Form2 *rows = program.openRows();
        QCOMPARE(settings.share1, 50);
        QCOMPARE(settings.share2, 50);
        QCOMPARE(settings.scrolling, QString("auto"));
        QCOMPARE(settings.resize, QString("noresize"));
        QCOMPARE(settings.source1, QString("menu.htm"));
        QVERIFY(columns->isVisible());
        QVERIFY(FrameFixture::control<QRadioButton>(columns, "Option2")->isChecked());
        QVERIFY(!FrameFixture::control<QCheckBox>(columns, "Check1")->isChecked());
        QCOMPARE(FrameFixture::labelText(columns, "Label1"), QString("70%"));
        // The preview starts with its own caption although the record already holds "menu.htm";
        // Load does not fill it from the record.
        QCOMPARE(FrameFixture::control<QLineEdit>(rows, "Text1")->text(), QString("frame1"));

        // Later showings run no Load and leave the record alone.
        QTest::mouseClick(FrameFixture::control<QRadioButton>(columns, "Option1"), Qt::LeftButton);
        // Option2 was still checked while the record said "auto", and clicking a checked radio
        // button changes nothing. Going through Option1 first makes this click a real change that
        // puts "no" into the record.
        QTest::mouseClick(FrameFixture::control<QRadioButton>(columns, "Option2"), Qt::LeftButton);
        FrameFixture::choose(rows, "Quitmenu");
        QVERIFY(!rows->isVisible());
        // The same window comes back. Had Load run again, the record would say "auto" in the next
        // check.
        QCOMPARE(program.openRows(), rows);
        QCOMPARE(settings.scrolling, QString("no"));
        rows->close();
        columns->close();
    }

    void quitHidesAndShowingAgainKeepsTheWindow()
    {
        FrameFixture program;
        Form1 *columns = program.openColumns();
        splitBar(columns)->setValue(30);
        QTest::mouseClick(FrameFixture::control<QRadioButton>(columns, "Option2"), Qt::LeftButton);
        FrameFixture::choose(columns, "quitmenu");
        QVERIFY(!columns->isVisible());
        QVERIFY(program.launcher.isVisible());
        // The menu entry hides the window, and the launcher keeps its pointer to it.
        QCOMPARE(program.launcher.columnsWindow(), columns);

        QCOMPARE(program.openColumns(), columns);
        QVERIFY(columns->isVisible());
        // The bar, the label and the record all kept what was set before hiding: 30 leaves 70 for
        // the second frame.
        QCOMPARE(splitBar(columns)->value(), 30);
        QCOMPARE(FrameFixture::labelText(columns, "Label2"), QString("70%"));
        QCOMPARE(program.launcher.frameSettings().scrolling, QString("no"));
        columns->close();
    }

    void closedThroughTheFrameIsMadeAnew()
    {
        FrameFixture program;
        Form1 *columns = program.openColumns();
        program.chooseSource(columns, "frame2menu", "main.htm");
        splitBar(columns)->setValue(20);
        QTest::mouseClick(FrameFixture::control<QRadioButton>(columns, "Option2"), Qt::LeftButton);
        columns->close();
        // The window may be deleted from the event loop, so the check keeps running the loop until
        // the launcher's pointer is null. The local pointer must not be used until it is assigned
        // again.
        QTRY_VERIFY(!program.launcher.columnsWindow());
        QVERIFY(program.launcher.isVisible());

        columns = program.openColumns();
        QVERIFY(columns);
        // A new window may land at the old address, so the test recognises it by its defaults and
        // does not compare pointers.
        QCOMPARE(splitBar(columns)->value(), 50);
        QCOMPARE(FrameFixture::labelText(columns, "Label1"), QString("50%"));
        QVERIFY(FrameFixture::control<QRadioButton>(columns, "Option1")->isChecked());
        QCOMPARE(FrameFixture::control<QPlainTextEdit>(columns, "Text2")->toPlainText(),
                 QString("frame2"));
        QCOMPARE(program.launcher.frameSettings().scrolling, QString("auto"));
        // The record outlives the window: the source stays although the new preview shows "frame2"
        // again.
        QCOMPARE(program.launcher.frameSettings().source2, QString("main.htm"));
        columns->close();
    }

    // Resizing runs no split update; the next change of the bar takes the
    // new width, and below the 800-twip margin only the labels change.
    void columnsSplitFollowsTheWidthAtTheNextChange()
    {
        FrameFixture program;
        Form1 *columns = program.openColumns();
        auto *text1 = FrameFixture::control<QPlainTextEdit>(columns, "Text1");
        auto *text2 = FrameFixture::control<QPlainTextEdit>(columns, "Text2");
        const QRect before1 = text1->geometry();
        const QRect before2 = text2->geometry();

        // The arguments are left, top, width and height in twips; just the width differs from the
        // design size.
        columns->setTwipsGeometry(1425, 1725, 8800, 4980);
        QCOMPARE(text1->geometry(), before1);
        QCOMPARE(text2->geometry(), before2);
        // The value has to differ from the current 50, since a slider reports no change when it is
        // set to the value it has.
        splitBar(columns)->setValue(25);
        // Of 8800 twips 800 are margin, leaving 8000: the first box gets 2000, the second starts
        // at 2400 and gets 6000.
        QVERIFY(withinAPixel(text1->width(), 8000 * 0.25, true));
        QVERIFY(withinAPixel(text2->x(), 2000 + 400, true));
        QVERIFY(withinAPixel(text2->width(), 8000 * 0.75, true));

        const QRect wide1 = text1->geometry();
        const QRect wide2 = text2->geometry();
        columns->setTwipsGeometry(1425, 1725, 600, 4980);
        // Makes sure the window really became this narrow. If something held it wider, the checks
        // below would test the ordinary split.
        QVERIFY(columns->twipsWidth() < 800);
        splitBar(columns)->setValue(60);
        QCOMPARE(FrameFixture::labelText(columns, "Label1"), QString("60%"));
        QCOMPARE(FrameFixture::labelText(columns, "Label2"), QString("40%"));
        QCOMPARE(program.launcher.frameSettings().share2, 40);
        // The boxes keep the places of the last split that fitted, while the labels and the record
        // have moved on to 60 and 40.
        QCOMPARE(text1->geometry(), wide1);
        QCOMPARE(text2->geometry(), wide2);
        columns->close();
    }

    // In a rows window too short for the lower box the update stops there:
    // the upper box takes its height, the lower box and the bar stay.
    void rowsSplitStopsAtTheFirstBoxThatCannotFit()
    {
        FrameFixture program;
        Form2 *rows = program.openRows();
        auto *text1 = FrameFixture::control<QLineEdit>(rows, "Text1");
        auto *text2 = FrameFixture::control<QPlainTextEdit>(rows, "Text2");
        QAbstractSlider *bar = splitBar(rows);
        const QRect lower = text2->geometry();
        const QRect barPlace = bar->geometry();

        rows->setTwipsGeometry(1410, 1680, 7620, 1000);
        // At 85 percent of 1000 twips the upper box gets 850 - 500 = 350, while the lower one
        // would get 150 - 500 = -350 and cannot be placed.
        bar->setValue(85);
        // The labels are updated even though the boxes cannot all follow.
        QCOMPARE(FrameFixture::labelText(rows, "Label2"), QString("15%"));
        QVERIFY(withinAPixel(text1->height(), 1000 * 0.85 - 500, false));
        QCOMPARE(text2->geometry(), lower);
        QCOMPARE(bar->geometry(), barPlace);

        // With enough height the next change places everything again: 2400 - 500 = 1900 for the
        // upper box and 3600 - 500 = 3100 for the lower.
        rows->setTwipsGeometry(1410, 1680, 7620, 6000);
        bar->setValue(40);
        QVERIFY(withinAPixel(text1->height(), 6000 * 0.4 - 500, false));
        QVERIFY(withinAPixel(text2->height(), 6000 * 0.6 - 500, false));
        // Compared exactly, because the position comes from the upper box's height as rounded to
        // pixels and converted back, plus the gap of 250 twips.
        QCOMPARE(text2->y(),
                 platform::twipsToPixelsY(platform::pixelsToTwipsY(text1->height()) + 250));
        // The bar's length is taken from the two rounded heights in the same way, not from the
        // window's height.
        QCOMPARE(bar->height(),
                 platform::twipsToPixelsY(platform::pixelsToTwipsY(text1->height()) +
                                          platform::pixelsToTwipsY(text2->height())));
        rows->close();
    }
};

QTEST_MAIN(LayoutWindowsTest)
#include "LayoutWindowsTest.moc"
