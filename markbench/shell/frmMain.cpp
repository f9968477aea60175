// SPDX-License-Identifier: MIT
#include "markbench/shell/frmMain.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/Document.h"
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/DocumentList.h"
#include "markbench/shell/FileDrop.h"
#include "markbench/shell/FileMenu.h"
#include "markbench/shell/FindNext.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/MenuKeys.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/RecentMenuItems.h"
#include "markbench/shell/StatusBar1.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmFind.h"
#include "markbench/shell/frmSplash.h"
#include "platform/core/SettingsStore.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/ScreenBounds.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace markbench {

frmMain::frmMain(platform::SettingsStore &settings, ToolMenu tools, QWidget *parent)
    : QMainWindow(parent), settings_(settings), tools_(std::move(tools))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kAppTitle);
    setWindowIcon(workbenchIcon());

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &frmMain::showMenusOf);

    recentFiles_ = new RecentFiles(settings_, this);
    documents_ = new DocumentList(*this, *mdiArea_, this);
    // A new window shows the stored list at once, as every other window does.
    connect(documents_, &DocumentList::documentCreated, recentFiles_,
            &RecentFiles::RefreshRecentMenus);
    // Files dropped on a document's text open as they do on this window.
    connect(documents_, &DocumentList::documentCreated, this,
            [this](int slot) { acceptFileDrops(*this, *documentWindow(slot)->Text1->viewport()); });
    connect(documents_, &DocumentList::openRequested, this, &frmMain::openWithDialog);
    connect(documents_, &DocumentList::recentFileChosen, this, &frmMain::openRecentFile);
    connect(documents_, &DocumentList::exitRequested, this, &frmMain::exit);
    connect(documents_, &DocumentList::aboutRequested, this, &frmMain::showAbout);
    connect(documents_, &DocumentList::findRequested, this, &frmMain::showFind);
    connect(documents_, &DocumentList::findNextRequested, this, &frmMain::findNext);

    statusBar1_ = new StatusBar1(this);
    setStatusBar(statusBar1_);

    acceptFileDrops(*this, *this);
    createMenus();
    showMenusOf(nullptr);
    loadPosition();
    recentFiles_->RefreshRecentMenus();
}

frmMain::~frmMain()
{
    // The documents go first, while the slots they report to still exist.
    disconnect(mdiArea_, nullptr, this, nullptr);
    delete mdiArea_;
}

void frmMain::createMenus()
{
    QMenu *file = addMenu(*this, "mnuFile", "&File");
    const FileMenuRows rows =
        fileMenuRows(FileMenuOf::MainWindow, {
                                                 .newDocument = [this] { NewDocumentWindow(); },
                                                 .open = [this] { openWithDialog(); },
                                                 .exit = [this] { exit(); },
                                             });
    addMenuCommands(*file, *this, rows.aboveRecent);
    addRecentItems(
        *file, *this, *recentFiles_, [this](const QString &path) { openRecentFile(path); }, sep,
        mnurecent);
    addMenuCommands(*file, *this, rows.belowRecent);

    QMenu *tools = addMenu(*this, "mnuTools", "&Tools");
    addMenuCommands(*tools, *this, toolMenuCommands(tools_, *this));

    QMenu *help = addMenu(*this, "mnuHelp", "&Help");
    addMenuCommands(*help, *this, {{"mnuAbout", "&About", {}, [this] { showAbout(); }}});

    ownMenus_ = {file, tools, help};
}

// Stored values win over the designed place; one that is not a number falls
// back to its default.
static int storedTwips(const platform::SettingsStore &settings, const char *key, int fallback)
{
    bool ok = false;
    const int value =
        settings.read(QStringLiteral("Pos"), QString::fromLatin1(key), QString::number(fallback))
            .trimmed()
            .toInt(&ok);
    return ok ? value : fallback;
}

void frmMain::loadPosition()
{
    using namespace platform;
    const int top = storedTwips(settings_, "Top", 0);
    const int left = storedTwips(settings_, "Left", 0);
    const int width = storedTwips(settings_, "Width", 7665);
    const int height = storedTwips(settings_, "Height", 5790);
    QRect place(twipsToPixelsX(left), twipsToPixelsY(top), std::max(1, twipsToPixelsX(width)),
                std::max(1, twipsToPixelsY(height)));
    // A stored place from another screen (or a damaged store) must still give
    // a window the user can reach: inside the desktop, moved in, then shrunk.
    if (const QScreen *desktop = QGuiApplication::primaryScreen())
        place = fitInside(place, desktop->availableVirtualGeometry());
    move(place.topLeft());
    resize(place.size());
}

int frmMain::NewDocumentWindow()
{
    return documents_->NewDocumentWindow();
}

void frmMain::holdNewWindows()
{
    documents_->holdNewWindows();
}

void frmMain::showHeldWindows()
{
    documents_->showHeldWindows();
}

void frmMain::setDocumentText(int slot, const QString &text)
{
    if (frmDoc *window = documents_->documentWindow(slot))
        window->setText(text);
}

void frmMain::showDocument(int slot)
{
    frmDoc *window = documents_->documentWindow(slot);
    if (!window || window->documentSlot().closed)
        return;
    activateWindow();
    mdiArea_->setActiveSubWindow(window);
    window->Text1->setFocus(Qt::OtherFocusReason);
    // Asked again once the tool's dialog and the progress window are gone: a
    // window manager hands the focus on when they unmap, and the request made
    // while they were still mapped can lose that race, leaving no window with
    // the keyboard.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

QString frmMain::ChooseSaveName()
{
    return markbench::ChooseSaveName(cdlg(), this);
}

frmDoc *frmMain::documentWindow(int slot) const
{
    return documents_->documentWindow(slot);
}

const DocumentSlot &frmMain::documentSlot(int slot) const
{
    return documents_->document(slot).slot();
}

int frmMain::lastSlot() const
{
    return documents_->lastSlot();
}

QList<frmDoc *> frmMain::liveDocuments() const
{
    return documents_->liveDocuments();
}

frmDoc *frmMain::activeDocument() const
{
    return qobject_cast<frmDoc *>(mdiArea_->currentSubWindow());
}

platform::CommonDialog &frmMain::cdlg()
{
    return platform::commonDialog();
}

void frmMain::openWithDialog()
{
    ChooseAndOpenFile(*this);
}

void frmMain::openRecentFile(const QString &path)
{
    openCheckedFile(*this, path);
}

void frmMain::exit()
{
    close();
}

void frmMain::showAbout()
{
    markbench::showAbout(this);
}

void frmMain::showFind()
{
    frmFind::showFor(*this);
}

void frmMain::findNext()
{
    FindNext(*this);
}

// The active document's menus stand in the menu bar in place of this
// window's own. The area reports no active window while a dialog has the
// focus, so the current window decides.
void frmMain::showMenusOf(QMdiSubWindow *)
{
    auto *document = qobject_cast<frmDoc *>(mdiArea_->currentSubWindow());
    if (document && document->documentSlot().closed)
        document = nullptr;
    // The keys go with the menus.
    MenuKeys *keys = document ? document->menuKeys() : nullptr;
    if (keys != menuKeysShown_) {
        if (menuKeysShown_)
            menuKeysShown_->setShown(false);
        if (keys)
            keys->setShown(true);
        menuKeysShown_ = keys;
    }
    QMenuBar *bar = menuBar();
    const QList<QMenu *> &menus = document ? document->menus : ownMenus_;
    QList<QAction *> wanted;
    for (QMenu *menu : menus)
        wanted.append(menu->menuAction());
    if (bar->actions() == wanted)
        return;
    bar->clear();
    for (QMenu *menu : menus)
        bar->addMenu(menu);
}

bool frmMain::queryDocumentsClose()
{
    const QList<frmDoc *> live = liveDocuments();
    for (frmDoc *document : live) {
        if (!document->queryClose())
            return false;
    }
    for (frmDoc *document : live)
        document->document().markClosed();
    return true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!queryDocumentsClose()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

void frmMain::unload()
{
    using namespace platform;
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        settings_.write(QStringLiteral("Pos"), QStringLiteral("Top"),
                        QString::number(pixelsToTwipsY(y())));
        settings_.write(QStringLiteral("Pos"), QStringLiteral("Left"),
                        QString::number(pixelsToTwipsX(x())));
        settings_.write(QStringLiteral("Pos"), QStringLiteral("Width"),
                        QString::number(pixelsToTwipsX(width())));
        settings_.write(QStringLiteral("Pos"), QStringLiteral("Height"),
                        QString::number(pixelsToTwipsY(height())));
    }
    settings_.write(QStringLiteral("Misc"), QStringLiteral("CurDir"), QDir::currentPath());
    settings_.flush();

    // Every document's close was accepted above, so they go without asking again.
    for (frmDoc *document : documents_->windows())
        document->close();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != this && (*it)->isVisible())
            (*it)->close();
    }
}

} // namespace markbench
