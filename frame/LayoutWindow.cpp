// SPDX-License-Identifier: MIT
#include "frame/LayoutWindow.h"

#include "frame/FormClient.h"
#include "frame/PageFile.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ReadableColor.h"

#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace frame {

namespace {

// Carries the user's choices from menus and controls into the shared settings record, and from
// there into a page file. The constructor wires the menu commands, createOptionControls wires the
// options, and load sets the split bar going and stores the starting options. makeFrame then
// checks the source names, has the page lines built and written, and on success leaves through
// quit, which hands control back to the launcher by a signal.
constexpr int kSplitMinimum = 15;
constexpr int kSplitMaximum = 85;
constexpr int kSplitStart = 50;

const QString kError = QStringLiteral("error");

} // namespace

// The settings are held by reference and must outlive the window.
LayoutWindow::LayoutWindow(FrameSettings &settings, FrameLayout layout, const MenuNames &menus)
    : settings_(settings), layout_(layout)
{
    setWindowTitle(QStringLiteral("Paneweaver"));
    // Closing deletes the object, so the window has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the launcher ends the program whatever layout window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::forceBackground(*client(), QColor(0xC0, 0xC0, 0xC0));

    // Whatever the box returns replaces the earlier name, so an empty answer clears it and
    // makeFrame refuses to go on until a name is given.
    connect(addMenuCommand("frame1menu", QStringLiteral("frame1")), &QAction::triggered, this,
            [this] {
                settings_.source1 = askSourceName();
                showSource1(settings_.source1);
            });
    connect(addMenuCommand("frame2menu", QStringLiteral("frame2")), &QAction::triggered, this,
            [this] {
                settings_.source2 = askSourceName();
                showSource2(settings_.source2);
            });
    connect(addMenuCommand(menus.makeFrame, QStringLiteral("make frame")), &QAction::triggered,
            this, &LayoutWindow::makeFrame);
    connect(addMenuCommand(menus.quit, menus.quitText), &QAction::triggered, this,
            &LayoutWindow::quit);
}

void LayoutWindow::createOptionControls()
{
    Option1 = new QRadioButton(QStringLiteral("AutoScroll"), client());
    Option1->setObjectName(QStringLiteral("Option1"));
    // Checked before the handlers below are connected, so this stores nothing in the settings;
    // load writes the matching values.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("NoScroll"), client());
    Option2->setObjectName(QStringLiteral("Option2"));
    Check1 = new QCheckBox(QStringLiteral("NoResize"), client());
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);

    // On any change of state, not only a mouse click: keys and screen readers
    // change them too. An option button acts when it becomes selected.
    connect(Option1, &QRadioButton::toggled, this, [this](bool selected) {
        // Both buttons have the same parent, so Qt makes them exclusive and a switch fires toggled
        // on each. Without this test the button being cleared would also write its value.
        if (selected)
            settings_.scrolling = QStringLiteral("auto");
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            settings_.scrolling = QStringLiteral("no");
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool checked) {
        settings_.resize = checked ? QStringLiteral("noresize") : QString();
    });
}

void LayoutWindow::load(QAbstractSlider *splitBar)
{
    // Connected before the range is set, so a bar still at Qt's default of 0 runs updateSplit at
    // 15 when the minimum rises, then again at 50. Whatever updateSplit uses must therefore exist
    // before load is called.
    connect(splitBar, &QAbstractSlider::valueChanged, this, &LayoutWindow::updateSplit);
    splitBar->setMinimum(kSplitMinimum);
    splitBar->setMaximum(kSplitMaximum);
    splitBar->setValue(kSplitStart);
    settings_.scrolling = QStringLiteral("auto");
    settings_.resize = QStringLiteral("noresize");
}

QLabel *LayoutWindow::shareLabel(const char *name, const QString &purpose)
{
    auto *label = new QLabel(client());
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleDescription(purpose);
    return label;
}

QString LayoutWindow::percentText(int share)
{
    return QString::number(share) + u'%';
}

QString LayoutWindow::askSourceName()
{
    return platform::dialogs().inputBox(this, QStringLiteral("file name"),
                                        QStringLiteral("source file name"));
}

void LayoutWindow::makeFrame()
{
    using platform::MsgButtons;
    using platform::MsgIcon;
    if (settings_.source1.isEmpty() || settings_.source2.isEmpty()) {
        platform::dialogs().messageBox(this, QStringLiteral("frame source file name missing"),
                                       kError, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const QString path = platform::dialogs().inputBox(this, QStringLiteral("file name"),
                                                      QStringLiteral("include html extension"));
    // An empty path also fails here and gets the same message. The window stays open with its
    // settings kept, so the command can be tried again.
    if (writePageFile(path, framesetPageLines(settings_, layout_)).failed()) {
        platform::dialogs().messageBox(this, QStringLiteral("illegal file name or path"), kError,
                                       MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    platform::dialogs().messageBox(this, QStringLiteral("frame complete"), QStringLiteral("status"),
                                   MsgButtons::Ok, MsgIcon::Information);
    quit();
}

void LayoutWindow::quit()
{
    // Hiding, unlike closing, does not trigger the deletion on close, so the window still exists
    // while the signal's receivers run.
    hide();
    emit launcherRequested();
}

} // namespace frame
