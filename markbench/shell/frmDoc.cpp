// SPDX-License-Identifier: MIT
#include "markbench/shell/frmDoc.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/DocumentPrinting.h"
#include "markbench/shell/DocumentTextAccessible.h"
#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/EditMenu.h"
#include "markbench/shell/FileMenu.h"
#include "markbench/shell/FindState.h"
#include "markbench/shell/HtmlColouring.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/MenuKeys.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/RecentMenuItems.h"
#include "markbench/shell/ShownText.h"
#include "markbench/shell/WindowMenu.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/WrapChoice.h"
#include "platform/core/FileAccess.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/WaitCursor.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <utility>

namespace markbench {

// Ties a document to its window: the text box, the menus, and the steps of loading, saving and
// closing. Text goes into the box through showText() and comes back for saving through text(). The
// document keeps the path and the changed and closed flags, which the menus and the close question
// read. Whatever way a save is asked for, it ends in saveFile(). The menus are made last because
// the Edit commands need the text box.
frmDoc::frmDoc(Document &document, DocumentHost &host) : document_(document), host_(host)
{
    setObjectName(QStringLiteral("frmDoc"));
    // An accepted close deletes the window, so nothing may use it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(documentIcon());
    setProperty("tag", QString::number(slot()));

    DocumentTextAccessible::install();
    Text1 = new DocumentTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Document text"));
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setWordWrapMode(wrapModeFor(false));
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text1->installEventFilter(this);
    // The text box always fills the window's inner area.
    setWidget(Text1);
    new HtmlColouring(*Text1);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { document_.markChanged(); });
    // The connection belongs to the box's present QTextDocument; giving the box another one would
    // end the wrap check.
    connect(Text1->document(), &QTextDocument::contentsChange, this, &frmDoc::checkWrapMode);

    createMenus();
}

void frmDoc::createMenus()
{
    // The handlers capture this reference, which stands for the host itself, so they can use it
    // after this function has returned.
    DocumentHost &host = host_;
    auto *keys = new MenuKeys(*this);
    menuKeys_ = keys;
    // The title bar's menu has keys of its own (Close).
    keys->takeKeysOf(*systemMenu());
    mnuFile = addMenu(*this, "mnuFile", "&File");
    const FileMenuRows file = fileMenuRows(
        FileMenuOf::DocumentWindow, {
                                        .newDocument = [&host] { host.NewDocumentWindow(); },
                                        .open = [this] { emit openRequested(); },
                                        .close = [this] { close(); },
                                        .save = [this] { save(); },
                                        .saveAs = [this] { saveAs(); },
                                        .print =
                                            [this] {
                                                printDocument(*this, Text1->realText().text,
                                                              Text1->font(), documentSlot().path);
                                            },
                                        .exit = [this] { emit exitRequested(); },
                                    });
    addMenuCommands(*mnuFile, *this, file.aboveRecent, keys);
    // The three calls follow the order of the rows, which puts the recent files between the two
    // parts of the menu.
    addRecentItems(
        *mnuFile, *this, host.recentFiles(),
        [this](const QString &path) { emit recentFileChosen(path); }, sep, mnurecent);
    addMenuCommands(*mnuFile, *this, file.belowRecent, keys);
    // The lookup goes by object name, so it must come after the commands are added.
    mnuSave = item("mnuSave");
    mnuPrint = item("mnuPrint");

    mnuEdit = addMenu(*this, "mnuEdit", "&Edit");
    addMenuCommands(*mnuEdit, *this, editMenuCommands(*Text1), keys);

    mnuSearch = addMenu(*this, "mnuSearch", "&Search");
    addMenuCommands(*mnuSearch, *this,
                    {
                        {"mnuFind", "&Find...", {}, [this] { emit findRequested(); }},
                        {"mnuFindNext", "Find &Next", QKeySequence(Qt::Key_F3),
                         [this, &host] {
                             // F3 can arrive without the menu having been opened since the search
                             // text last changed, so the text is checked here too.
                             if (host.findState().findText.isEmpty())
                                 emit findRequested();
                             else
                                 emit findNextRequested();
                         }},
                    },
                    keys);

    mnuTools = addMenu(*this, "mnuTools", "&Tools");
    addMenuCommands(*mnuTools, *this, toolMenuCommands(host.toolMenu(), host), keys);

    mnuWindow = addMenu(*this, "mnuWindow", "&Window");
    addMenuCommands(*mnuWindow, *this, windowMenuCommands(*host.mdiArea()), keys);

    mnuHelp = addMenu(*this, "mnuHelp", "&Help");
    addMenuCommands(*mnuHelp, *this,
                    {{"mnuAbout", "&About", {}, [this] { emit aboutRequested(); }}}, keys);

    // eventFilter() looks for shortcuts in these menus only; a menu left out would lose to the
    // text box the keys they both use.
    menus = {mnuFile, mnuEdit, mnuSearch, mnuTools, mnuWindow, mnuHelp};
    // Tools and Help have no state that updateMenus() refreshes.
    for (QMenu *menu : {mnuFile, mnuEdit, mnuSearch, mnuWindow})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenus(menu); });
}

// Finds only direct children of the window and gives null for an unknown name. The callers do not
// check for null, so their names must match those of the menu commands.
QAction *frmDoc::item(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void frmDoc::updateMenus(QMenu *opened)
{
    if (opened == mnuFile) {
        mnuSave->setEnabled(documentSlot().changed);
        // The raw text has a paragraph separator between blocks, and trimmed() removes those with
        // the blanks. A document of nothing but empty lines therefore cannot be printed.
        mnuPrint->setEnabled(!Text1->document()->toRawText().trimmed().isEmpty());
    } else if (opened == mnuEdit) {
        const bool selected = Text1->textCursor().hasSelection();
        item("mnuCut")->setEnabled(selected);
        item("mnuCopy")->setEnabled(selected);
        item("mnuDelete")->setEnabled(selected);
        item("mnuPaste")->setEnabled(clipboardHasText());
    } else if (opened == mnuSearch) {
        item("mnuFindNext")->setEnabled(!host_.findState().findText.isEmpty());
    } else if (opened == mnuWindow) {
        QList<QMdiSubWindow *> open;
        for (frmDoc *document : host_.liveDocuments())
            open.append(document);
        refreshWindowList(*mnuWindow, *host_.mdiArea(), open, windowList_);
    }
}

int frmDoc::slot() const
{
    return document_.number();
}

const DocumentSlot &frmDoc::documentSlot() const
{
    return document_.slot();
}

// The order matters. The document adopts the file first because showText() asks it for the line
// end. The path is set last because filling the box reports a text change, which marks the
// document changed, and only markSaved() afterwards settles it.
void frmDoc::loadFile(const QString &path, const DocumentFile &file)
{
    document_.adoptFile(file);
    setFileText(file.text);
    setCurrentFile(path);
}

bool frmDoc::saveFile(const QString &path)
{
    platform::FileError failure;
    {
        // The inner block ends the wait cursor before a failure message can be shown.
        platform::WaitCursor wait;
        failure = document_.save(path, text());
    }
    if (failure.failed()) {
        showMessage(window(), failure.text, platform::MsgIcon::Exclamation);
        return false;
    }
    // Reached only after a successful write, so a failed save leaves the caption and the saved
    // state as they were.
    setCurrentFile(path);
    return true;
}

void frmDoc::setCurrentFile(const QString &path)
{
    // Only the caption is in capitals; the document keeps the path as given.
    setCaption(path.toUpper());
    document_.markSaved(path);
}

void frmDoc::setCaption(const QString &caption)
{
    // While the caption is held, a new one is stored and the window title stays the same until
    // releaseCaption().
    if (heldCaption_)
        *heldCaption_ = caption;
    else
        setWindowTitle(caption);
}

void frmDoc::holdCaption()
{
    // Holds do not nest: a second one changes nothing, and a single release ends them.
    if (!heldCaption_)
        heldCaption_ = windowTitle();
}

void frmDoc::releaseCaption()
{
    // The held caption is cleared before the title is set, so whatever the title change sets off
    // finds the caption no longer held.
    if (heldCaption_)
        setWindowTitle(*std::exchange(heldCaption_, std::nullopt));
}

QString frmDoc::text() const
{
    return Text1->fileText(document_.lineEnd());
}

// Line ends that differ from the document's usual one are not recorded here, unlike in
// setFileText().
void frmDoc::setText(const QString &text)
{
    showText(text, false);
}

void frmDoc::setFileText(const QString &text)
{
    showText(text, true);
}

void frmDoc::showText(const QString &text, bool keepLineEnds)
{
    const ShownText shown = prepareShownText(text, document_.lineEnd(), keepLineEnds);
    // The mode changes while the box holds the text that suits it, so no long
    // run is ever laid out at word boundaries.
    if (shown.longUnbrokenRun)
        Text1->setWordWrapMode(wrapModeFor(true));
    Text1->showText(shown);
    if (!shown.longUnbrokenRun)
        Text1->setWordWrapMode(wrapModeFor(false));
}

// Typing or pasting may make a run too long to wrap at word boundaries.
void frmDoc::checkWrapMode(int position, int, int added)
{
    // Once the box wraps anywhere it stays so until showText() brings in a text without a long
    // run, even if the run is deleted before that.
    if (Text1->wordWrapMode() != wrapModeFor(false))
        return;
    const QTextBlock block = Text1->document()->findBlock(position);
    const QString text = block.text();
    const qsizetype at = position - block.position();
    // Both ends are checked because new text can join the run before it or the one after it. After
    // a paste of several lines the second position may lie past this block, and
    // longUnbrokenRunAt() clamps it.
    if (longUnbrokenRunAt(text, at) || longUnbrokenRunAt(text, at + added))
        Text1->setWordWrapMode(wrapModeFor(true));
}

frmDoc::SaveOutcome frmDoc::save()
{
    const DocumentSlot &slot = documentSlot();
    // A document without a file name has nowhere to be written yet, so it takes the Save As way.
    if (slot.fileName.isEmpty())
        return saveAs();
    // Refusing to overwrite counts as not written rather than cancelled, so a close that asked for
    // the save stops.
    if (document_.changedOnDisk() && !askOverwriteChanged(window(), slot.path))
        return SaveOutcome::NotWritten;
    return saveFile(slot.path) ? SaveOutcome::Written : SaveOutcome::NotWritten;
}

frmDoc::SaveOutcome frmDoc::saveAs()
{
    const QString name = host_.ChooseSaveName();
    // Kept apart from NotWritten because queryClose() lets the window close after a cancelled
    // dialog.
    if (name.isEmpty())
        return SaveOutcome::Cancelled;
    const bool written = saveFile(name);
    host_.recentFiles().RememberRecentFile(name);
    return written ? SaveOutcome::Written : SaveOutcome::NotWritten;
}

// Returns whether the window may close. An unchanged document is not asked about, and the answer
// No gives up the changes.
bool frmDoc::queryClose()
{
    if (!documentSlot().changed)
        return true;
    const platform::MsgAnswer answer = platform::dialogs().messageBox(
        this,
        QStringLiteral("The text in ") + windowTitle() + QStringLiteral(" has changed.") + CrLf +
            QStringLiteral("Do you want to save the changes?"),
        kAppTitle, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    // A cancelled Save As still lets the window close; text that was not
    // written keeps it open, and a shut-down stops as it does for Cancel.
    if (answer == platform::MsgAnswer::Yes)
        return save() != SaveOutcome::NotWritten;
    return true;
}

void frmDoc::closeEvent(QCloseEvent *event)
{
    // A document already marked closed is not asked about again. An ignored event leaves the
    // window open and its slot unmarked.
    if (!documentSlot().closed && !queryClose()) {
        event->ignore();
        return;
    }
    // Marked before the base class handles the event, while the window is certain to exist.
    document_.markClosed();
    QMdiSubWindow::closeEvent(event);
}

// A text box claims keys such as Ctrl+A for itself before menus see them;
// here the document's enabled menu items come first.
bool frmDoc::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event to the focused widget before it looks for shortcuts; a widget that
    // accepts it gets the key as plain input instead.
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Holds a single key combination, so a shortcut of several strokes does not match here.
        const QKeySequence pressed(key->keyCombination());
        for (const QMenu *menu : std::as_const(menus)) {
            const QList<QAction *> actions = menu->actions();
            for (const QAction *action : actions) {
                // Hidden and disabled items are passed over, which leaves their keys to the text
                // box.
                if (action->isEnabled() && action->isVisible() && !action->shortcut().isEmpty() &&
                    action->shortcut() == pressed) {
                    // Returning true keeps the event from the text box, and leaving it ignored
                    // lets Qt go on to the menu's shortcut.
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool SaveDocumentFile(frmDoc &window, const QString &path)
{
    return window.saveFile(path);
}

} // namespace markbench
