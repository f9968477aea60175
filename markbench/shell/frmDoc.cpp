#include "markbench/shell/frmDoc.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/DocumentMenus.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/RecentMenuItems.h"
#include "markbench/shell/TextMarks.h"
#include "markbench/shell/ToolsHelpMenus.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/WrapChoice.h"
#include "markbench/shell/frmMain.h"
#include "platform/Dialogs.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

frmDoc::frmDoc(frmMain &main, int slot) : main_(main), slot_(slot)
{
    setObjectName(QStringLiteral("frmDoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(documentIcon());
    setWindowTitle(QStringLiteral("Document") + QString::number(slot));
    setProperty("tag", QString::number(slot));

    Text1 = new QPlainTextEdit(this);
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
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { documentSlot().changed = true; });
    connect(Text1->document(), &QTextDocument::contentsChange, this, &frmDoc::checkWrapMode);

    createFileMenu();
    mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuSearch = new QMenu(QStringLiteral("&Search"), this);
    mnuSearch->setObjectName(QStringLiteral("mnuSearch"));
    mnuTools = createToolsMenu(*this, main);
    mnuWindow = new QMenu(QStringLiteral("&Window"), this);
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    mnuHelp = createHelpMenu(*this, main);
    menus = {mnuFile, mnuEdit, mnuSearch, mnuTools, mnuWindow, mnuHelp};
    buildEditMenu(*this);
    buildSearchMenu(*this);
    buildWindowMenu(*this);
}

void frmDoc::createFileMenu()
{
    mnuFile = new QMenu(QStringLiteral("&File"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QMenu &file = *mnuFile;
    connect(addMenuItem(file, *this, "mnuNew", "&New"), &QAction::triggered, this,
            [this] { main_.NewDocumentWindow(); });
    connect(addMenuItem(file, *this, "mnuOpen", "&Open"), &QAction::triggered, this,
            [this] { ChooseAndOpenFile(main_); });
    connect(addMenuItem(file, *this, "mnuClose", "&Close"), &QAction::triggered, this,
            &QWidget::close);
    mnuSave = addMenuItem(file, *this, "mnuSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuSave, &QAction::triggered, this, &frmDoc::save);
    connect(
        addMenuItem(file, *this, "mnuSaveas", "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_A)),
        &QAction::triggered, this, &frmDoc::saveAs);
    addSeparator(file, *this, "sep5");
    // Present and enabled as users expect; printing is not offered.
    mnuPrint = addMenuItem(file, *this, "mnuPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    addRecentItems(file, *this, main_, sep, mnurecent);
    addSeparator(file, *this, "sep2");
    connect(addMenuItem(file, *this, "mnuExit", "E&xit"), &QAction::triggered, &main_,
            &QWidget::close);
    connect(mnuFile, &QMenu::aboutToShow, this, &frmDoc::updateFileMenu);
}

DocumentSlot &frmDoc::documentSlot() const
{
    return main_.documentSlot(slot_);
}

QString frmDoc::text() const
{
    QString raw = Text1->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return platform::applyLineEnd(restoreTextMarks(raw, standIns_), lineEnd);
}

void frmDoc::setText(const QString &text)
{
    const QString lf = platform::normalizeLineEnds(text);
    standIns_ = chooseStandIns(lf);
    // The mode changes while the box holds the text that suits it, so no long
    // run is ever laid out at word boundaries.
    const bool longRun = holdsLongUnbrokenRun(lf);
    if (longRun)
        Text1->setWordWrapMode(wrapModeFor(true));
    Text1->setPlainText(hideTextMarks(lf, standIns_));
    if (!longRun)
        Text1->setWordWrapMode(wrapModeFor(false));
}

// Typing or pasting may make a run too long to wrap at word boundaries.
void frmDoc::checkWrapMode(int position, int, int added)
{
    if (Text1->wordWrapMode() != wrapModeFor(false))
        return;
    const QTextBlock block = Text1->document()->findBlock(position);
    const QString text = block.text();
    const qsizetype at = position - block.position();
    if (longUnbrokenRunAt(text, at) || longUnbrokenRunAt(text, at + added))
        Text1->setWordWrapMode(wrapModeFor(true));
}

void frmDoc::updateFileMenu()
{
    mnuSave->setEnabled(documentSlot().changed);
    mnuPrint->setEnabled(!Text1->document()->toRawText().trimmed().isEmpty());
}

void frmDoc::save()
{
    const DocumentSlot &slot = documentSlot();
    if (slot.fileName.isEmpty())
        saveAs();
    else
        SaveDocumentFile(*this, slot.path);
}

void frmDoc::saveAs()
{
    const QString name = ChooseSaveName(main_);
    if (name.isEmpty())
        return;
    SaveDocumentFile(*this, name);
    RememberRecentFile(main_, name);
}

bool frmDoc::queryClose()
{
    if (!documentSlot().changed)
        return true;
    const platform::MsgAnswer answer = platform::dialogs().messageBox(
        this,
        QStringLiteral("The text in ") + windowTitle() + QStringLiteral(" has changed.") + CrLf +
            QStringLiteral("Do you want to save the changes?"),
        AppTitle, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
    if (answer == platform::MsgAnswer::Cancel)
        return false;
    if (answer == platform::MsgAnswer::Yes)
        save();
    return true;
}

void frmDoc::closeEvent(QCloseEvent *event)
{
    DocumentSlot &slot = documentSlot();
    if (!slot.closed && !queryClose()) {
        event->ignore();
        return;
    }
    slot.closed = true;
    QMdiSubWindow::closeEvent(event);
}

// A text box claims keys such as Ctrl+A for itself before menus see them;
// here the document's enabled menu items come first.
bool frmDoc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QMenu *menu : std::as_const(menus)) {
            const QList<QAction *> actions = menu->actions();
            for (const QAction *action : actions) {
                if (action->isEnabled() && action->isVisible() && !action->shortcut().isEmpty() &&
                    action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
