// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/frmJump.h"

#include "markbench/shell/CenterForm.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/OpenableFile.h"
#include "markbench/shell/Workbench.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/tools/PictureButton.h"
#include "markbench/tools/jumpstart/JumpStartFolder.h"
#include "markbench/tools/jumpstart/JumpStartPage.h"
#include "markbench/tools/jumpstart/JumpStartPictures.h"
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSave.h"
#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/ReadableColor.h"
#include "platform/desktop/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace markbench {

using namespace Qt::StringLiterals;
using platform::named;
using platform::twipsPoint;
using platform::twipsRect;

namespace {

// Runs the Jump Start dialog, which collects settings and builds a skeleton HTML page in a new
// document window. The widgets are the only store of the settings: colours live in the palettes of
// the preview box and its labels, settings() reads everything back and showSettings() writes it.
// Saving formats such a snapshot, loading merges a file's lines over one, and Ok hands one to the
// page builder together with the header and footer texts read from disk. The file dialogs go
// through the workbench's common dialog, so each use sets its filter first.
const QString kSettingsFilter = u"Jump Start Settings|*.jps"_s;

// A field holds one line: a pasted line break becomes a blank as it arrives.
void keepSingleLine(QLineEdit &box)
{
    // The box is also the context object, so the connection ends with it and the captured
    // reference is not used after its end.
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box](const QString &text) {
        const QString line = singleLine(text);
        // The setText below emits textChanged again; that nested call finds nothing to change and
        // stops here.
        if (line == text)
            return;
        // The new cursor place is the length of the flattened text before it, since a CR LF pair
        // shrinks to one blank: after "a", CR, LF position 3 becomes 2. It is worked out before
        // setText, which moves the cursor.
        const qsizetype cursor = singleLine(text.first(box.cursorPosition())).size();
        box.setText(line);
        box.setCursorPosition(int(cursor));
    });
}

QColor roleColor(const QWidget &widget, QPalette::ColorRole role)
{
    return widget.palette().color(role);
}

void setRoleColor(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    // Works on a copy of the palette, so the widget's other roles keep their colours.
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// A label placed at its spot and sized to its text.
QLabel *fieldLabel(QWidget &parent, const QString &name, const QString &text, int left, int top)
{
    auto *label = named(new QLabel(text, &parent), name);
    label->move(twipsPoint(left, top));
    label->adjustSize();
    return label;
}

} // namespace

frmJump::frmJump(Workbench &workbench)
    : QDialog(&workbench.dialogParent(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      workbench_(workbench)
{
    setObjectName(u"frmJump"_s);
    setWindowTitle(u"Jump Start"_s);

    auto *client = new QWidget(this);
    // The form's controls, not its menu bar, which follows the desktop.
    client->setFont(platform::formFont());
    client->setFixedSize(platform::twipsSize(4515, 5175));
    // The controls are created after the font is set, because labels measure their text in the
    // inherited font as they are placed.
    createControls(*client);
    createMenu();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    // A fixed dialog border: the window keeps the size of its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The colour labels can be listed because createColorLabels gives them tab focus. The browse
    // buttons run 2, 0, 1 because that is their order from top to bottom.
    platform::setTabOrder({txtTitle, txtImage, txtHeader, txtFooter, cmdOk, cmdCancel,
                           lblBackground, lblText, lblLink, lblVisited, lblActive, imgbrowse[2],
                           imgbrowse[0], imgbrowse[1]});

    // Load: the initial settings, every browse button raised, centred.
    showSettings(JumpStartSettings{});
    for (PictureButton *button : imgbrowse)
        button->setLooks(pic1->pixmap(), pic2->pixmap());
    // Applies the layout now instead of when the dialog is shown, so that the centring deals with
    // the final size.
    layout->activate();
    CenterForm(*this);
}

void frmJump::createControls(QWidget &client)
{
    Image1 = named(new QLabel(&client), u"Image1"_s);
    platform::placeControl(Image1, 180, 180, 480, 480);
    // Painted after the label has been placed, so the icon is drawn at the label's real pixel size
    // and needs no stretching.
    Image1->setPixmap(paintJumpStartIcon(Image1->size()));
    Image1->setAccessibleName(u"Jump Start"_s);

    Label1 = named(new QLabel(u"Jump Start will create a skeleton HTML file based on your most "
                              u"frequently used settings."_s,
                              &client),
                   u"Label1"_s);
    platform::placeControl(Label1, 900, 180, 3435, 555);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A substitute font may wrap the text onto one more line; there is room
    // for it above the separator.
    Label1->resize(Label1->width(),
                   std::max(Label1->height(), Label1->heightForWidth(Label1->width())));

    // The etched separator: a shadow line with a highlight line just below it.
    const int lineLeft = platform::twipsToPixelsX(180);
    // Both ends are converted to pixels before subtracting, so the right end falls exactly where
    // twip position 4320 does, whatever the rounding.
    const int lineWidth = platform::twipsToPixelsX(4320) - lineLeft;
    Line1 = named(new QFrame(&client), u"Line1"_s);
    Line1->setGeometry(lineLeft, platform::twipsToPixelsY(900), lineWidth, 1);
    Line1->setBackgroundRole(QPalette::Dark);
    Line1->setAutoFillBackground(true);
    Line2 = named(new QFrame(&client), u"Line2"_s);
    Line2->setGeometry(lineLeft, platform::twipsToPixelsY(915), lineWidth, 1);
    Line2->setBackgroundRole(QPalette::Light);
    Line2->setAutoFillBackground(true);

    Label2 = fieldLabel(client, u"Label2"_s, u"Title:"_s, 180, 1170);
    txtTitle = named(new QLineEdit(&client), u"txtTitle"_s);
    platform::placeControl(txtTitle, 1260, 1080, 3075, 330);
    Label2->setBuddy(txtTitle);

    Label4 = fieldLabel(client, u"Label4"_s, u"Page Colors:"_s, 180, 1620);
    Picture1 = named(new QFrame(&client), u"Picture1"_s);
    platform::placeControl(Picture1, 1260, 1530, 3075, 1545);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Picture1->setLineWidth(2);
    Picture1->setAutoFillBackground(true);
    Picture1->setAccessibleName(u"Page Colors"_s);
    createColorLabels();

    struct FileRow
    {
        // The reference members bind to the dialog's own fields, so filling in a row sets Label7,
        // txtImage and the rest directly.
        QLabel *&label;
        const char16_t *labelName;
        const char16_t *caption;
        QLineEdit *&box;
        const char16_t *boxName;
        // The place in imgbrowse and the argument to browse(): 0 for the header, 1 for the footer,
        // 2 for the picture.
        int index;
        const char16_t *purpose;
        int top;
    };
    const FileRow rows[] = {
        {Label7, u"Label7", u"BG Graphic:", txtImage, u"txtImage", 2,
         u"Browse for the background picture", 3240},
        {Label5, u"Label5", u"Header File:", txtHeader, u"txtHeader", 0,
         u"Browse for the header file", 3690},
        {Label6, u"Label6", u"Footer File:", txtFooter, u"txtFooter", 1,
         u"Browse for the footer file", 4140},
    };
    for (const FileRow &row : rows) {
        // The caption starts 90 twips below the top of its box to line up with the text in it:
        // 3330 for the box at 3240.
        row.label = fieldLabel(client, QString::fromUtf16(row.labelName),
                               QString::fromUtf16(row.caption), 180, row.top + 90);
        row.box = named(new QLineEdit(&client), QString::fromUtf16(row.boxName));
        platform::placeControl(row.box, 1260, row.top, 2625, 330);
        row.label->setBuddy(row.box);

        auto *button = named(new PictureButton(&client), u"imgbrowse(%1)"_s.arg(row.index));
        platform::placeControl(button, 3990, row.top, 330, 330);
        button->setAccessibleName(QString::fromUtf16(row.purpose));
        // The index is captured by value because the rows table is gone by the time a button is
        // clicked.
        connect(button, &QAbstractButton::clicked, this, [this, i = row.index] { browse(i); });
        imgbrowse[row.index] = button;
    }
    for (QLineEdit *box : {txtTitle, txtImage, txtHeader, txtFooter})
        keepSingleLine(*box);

    // The browse buttons' two looks, kept out of sight.
    const QSize lookSize = platform::twipsSize(330, 330);
    // The constructor hands both pixmaps to the browse buttons once this method is done, so the
    // two labels must be filled here.
    pic1 = named(new QLabel(&client), u"pic1"_s);
    pic1->setPixmap(paintBrowseLook(lookSize, false));
    pic1->hide();
    pic2 = named(new QLabel(&client), u"pic2"_s);
    pic2->setPixmap(paintBrowseLook(lookSize, true));
    pic2->hide();

    cmdOk = named(new QPushButton(u"&Ok"_s, &client), u"cmdOk"_s);
    platform::placeControl(cmdOk, 1890, 4680, 1185, 330);
    connect(cmdOk, &QPushButton::clicked, this, &frmJump::buildPage);
    cmdCancel = named(new QPushButton(u"Cancel"_s, &client), u"cmdCancel"_s);
    platform::placeControl(cmdCancel, 3165, 4680, 1185, 330);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Needs Picture1 with its frame style and line width already set, because the labels are offset by
// its frame width. With a line width of 2, the panel frame moves each label two pixels right and
// down.
void frmJump::createColorLabels()
{
    // Child places are inside the preview box's sunken border.
    const QPoint inside(Picture1->frameWidth(), Picture1->frameWidth());
    const struct
    {
        QLabel *&label;
        const char16_t *name;
        const char16_t *caption;
        int top;
    } labels[] = {
        {lblBackground, u"lblBackground", u"Background Color", 90},
        {lblText, u"lblText", u"Text Color", 360},
        {lblLink, u"lblLink", u"Link Color", 630},
        {lblVisited, u"lblVisited", u"Visited Link Color", 900},
        {lblActive, u"lblActive", u"Active Link Color", 1170},
    };
    for (const auto &entry : labels) {
        entry.label = named(new QLabel(QString::fromUtf16(entry.caption), Picture1),
                            QString::fromUtf16(entry.name));
        entry.label->setGeometry(twipsRect(90, entry.top, 2805, 195).translated(inside));
        entry.label->setAlignment(Qt::AlignCenter);
        // A QLabel takes no focus by default; without this the keyboard could not reach the
        // colours and eventFilter would see no key presses.
        entry.label->setFocusPolicy(Qt::TabFocus);
        entry.label->setAccessibleDescription(
            u"Double-click, or press Space, to choose the colour"_s);
        // The labels are plain QLabels, so the dialog watches their clicks, keys and focus changes
        // through its event filter.
        entry.label->installEventFilter(this);
    }
    // The background label stays white so its caption reads on any page
    // colour, and its caption dark so it reads under any colour scheme.
    platform::forceBackground(*lblBackground, Qt::white);
}

// Must run before the constructor passes menuBar to the layout. The menu entries work on the same
// widgets as the buttons and leave the dialog open.
void frmJump::createMenu()
{
    menuBar = named(new QMenuBar(this), u"menuBar"_s);
    mnuFile = named(menuBar->addMenu(u"&File"_s), u"mnuFile"_s);
    mnuSave = addMenuItem(*mnuFile, *this, "mnuSave", "&Save Settings");
    connect(mnuSave, &QAction::triggered, this, &frmJump::saveSettings);
    mnuLoad = addMenuItem(*mnuFile, *this, "mnuLoad", "&Load Settings");
    connect(mnuLoad, &QAction::triggered, this, &frmJump::loadSettings);
}

// Takes a snapshot of the widgets. The background is the Window colour of the preview box, the
// other four colours are the WindowText colours of their labels. Texts are returned as typed, with
// their outer blanks; trimming is left to the code that uses them.
JumpStartSettings frmJump::settings() const
{
    JumpStartSettings settings;
    settings.title = txtTitle->text();
    settings.background = packColor(roleColor(*Picture1, QPalette::Window));
    settings.text = packColor(roleColor(*lblText, QPalette::WindowText));
    settings.link = packColor(roleColor(*lblLink, QPalette::WindowText));
    settings.visited = packColor(roleColor(*lblVisited, QPalette::WindowText));
    settings.active = packColor(roleColor(*lblActive, QPalette::WindowText));
    settings.image = txtImage->text();
    settings.header = txtHeader->text();
    settings.footer = txtFooter->text();
    return settings;
}

// Writes the same widgets and palette roles that settings() reads, so the two must be changed
// together, or a value shown here would not come back on Ok or Save Settings. Line breaks in the
// texts are turned into blanks by the handler from keepSingleLine.
void frmJump::showSettings(const JumpStartSettings &settings)
{
    txtTitle->setText(settings.title);
    setRoleColor(*Picture1, QPalette::Window, unpackColor(settings.background));
    setRoleColor(*lblText, QPalette::WindowText, unpackColor(settings.text));
    setRoleColor(*lblLink, QPalette::WindowText, unpackColor(settings.link));
    setRoleColor(*lblVisited, QPalette::WindowText, unpackColor(settings.visited));
    setRoleColor(*lblActive, QPalette::WindowText, unpackColor(settings.active));
    txtImage->setText(settings.image);
    txtHeader->setText(settings.header);
    txtFooter->setText(settings.footer);
}

// Gives the colour labels their mouse and keyboard behaviour. Returning true ends an event here;
// everything else goes on to QDialog's own filter and, unless that stops it, to the label.
bool frmJump::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // Only QLabels placed directly in the preview box are colour labels; the type alone would not
    // tell them from other labels.
    if (!label || label->parentWidget() != Picture1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            chooseColor(*label);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseColor(*label);
            // Consuming the key keeps Return and Enter from travelling on to the dialog, where
            // they would press the default button.
            return true;
        }
        break;
    }
    // A focus mark for the keyboard user, in the label's own text colour.
    case QEvent::FocusIn:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Breaks instead of returning true, because the label itself must still receive the focus
        // event.
        break;
    case QEvent::FocusOut:
        label->setFrameStyle(QFrame::NoFrame);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmJump::browse(int index)
{
    platform::CommonDialog &cdlg = workbench_.cdlg();
    cdlg.setFilter(u"All Files|*.*"_s);
    // Cancelling leaves the field as it was.
    if (!cdlg.showOpen(this))
        return;
    // Header and footer take fileName(), which readInsert later opens as a path. The picture is
    // never opened here; it takes fileTitle() in upper case, which ends up in the BACKGROUND
    // attribute.
    if (index == 0)
        txtHeader->setText(cdlg.fileName());
    else if (index == 1)
        txtFooter->setText(cdlg.fileName());
    else
        txtImage->setText(cdlg.fileTitle().toUpper());
}

void frmJump::chooseColor(QLabel &label)
{
    // The background label stands for the whole preview box: its own background is forced to
    // white, so the page colour is read from and written to Picture1 instead.
    const bool background = &label == lblBackground;
    const QColor start = background ? roleColor(*Picture1, QPalette::Window)
                                    : roleColor(label, QPalette::WindowText);
    const QColor chosen = platform::dialogs().chooseColor(this, start);
    // An invalid colour means that none was chosen, and the old one stays.
    if (!chosen.isValid())
        return;
    // Only what a colour number can hold: no transparency.
    const QColor color = unpackColor(packColor(chosen));
    if (background)
        setRoleColor(*Picture1, QPalette::Window, color);
    else
        setRoleColor(label, QPalette::WindowText, color);
}

// Handles Ok. The dialog is hidden first, then the settings are read once, so the page and both
// inserts come from the same snapshot. The new window is opened before the inserts are read, so a
// failed read still ends in a page, just without that block.
void frmJump::buildPage()
{
    hide();
    const JumpStartSettings current = settings();
    // The slot identifies the new window, both for filling it and for bringing it to the front at
    // the end.
    const int slot = workbench_.NewDocumentWindow();
    const std::optional<QString> header = readInsert(current.header);
    const std::optional<QString> footer = readInsert(current.footer);
    workbench_.setDocumentText(slot, buildJumpStartPage(current, header, footer));
    accept();
    // The dialog had the focus last; the user goes on in the new page.
    workbench_.showDocument(slot);
}

// A header or footer file's whole text; a file that cannot be read is
// reported and its block left out, so the page is still complete.
std::optional<QString> frmJump::readInsert(const QString &name)
{
    const QString path = trimBlanks(name);
    // An empty or blank field means that no insert is wanted, so it gives no message.
    if (path.isEmpty())
        return std::nullopt;
    const platform::FileRead read = platform::readRegularFile(path);
    if (read.error.failed()) {
        // The message belongs to the workbench's dialog parent, since buildPage has already hidden
        // this dialog.
        showCantOpen(&workbench_.dialogParent(), path);
        return std::nullopt;
    }
    // An empty file still gives a text, if an empty one, so its block is written with its BEGIN
    // and END marks.
    return platform::decodeText(read.bytes).text;
}

void frmJump::saveSettings()
{
    platform::CommonDialog &cdlg = workbench_.cdlg();
    // Filter and folder are set before the name is asked for, replacing what an earlier use of the
    // common dialog left there.
    cdlg.setFilter(kSettingsFilter);
    cdlg.setInitDir(jumpStartSettingsFolder());
    const QString path = workbench_.ChooseSaveName();
    if (path.isEmpty())
        return;
    // The settings are read only after a name has been chosen, so a cancelled save does no work. A
    // failed write is reported over the dialog, which stays open with its values intact.
    const platform::FileError error = platform::saveFile(path, formatJumpStartSettings(settings()));
    if (error.failed())
        showMessage(this, error.text, platform::MsgIcon::Exclamation);
}

void frmJump::loadSettings()
{
    platform::CommonDialog &cdlg = workbench_.cdlg();
    // Clears the name left by an earlier use, so the dialog does not open with an unrelated file
    // filled in.
    cdlg.setFileName(QString());
    cdlg.setFilter(kSettingsFilter);
    cdlg.setInitDir(jumpStartSettingsFolder());
    if (!cdlg.showOpen(this))
        return;
    const QString path = cdlg.fileName();
    const std::optional<QByteArray> bytes = readOpenable(this, path);
    // Without contents the load ends before any widget is touched.
    if (!bytes)
        return;
    // The widgets' present state is the base for the merge: a file holding only TITLE=Home changes
    // the title and keeps the colours and file names already entered.
    showSettings(parseJumpStartSettings(*bytes, settings()));
}

} // namespace markbench
