#include "markbench/shell/frmMain.h"

#include "markbench/shell/Artwork.h"
#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/FileDrop.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/RecentFiles.h"
#include "markbench/shell/RecentMenuItems.h"
#include "markbench/shell/StatusBar1.h"
#include "markbench/shell/ToolsHelpMenus.h"
#include "markbench/shell/WorkbenchText.h"
#include "markbench/shell/frmDoc.h"
#include "platform/CommonDialog.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>

frmMain::frmMain(platform::SettingsStore &settings, QWidget *parent)
    : QMainWindow(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppTitle);
    setWindowIcon(workbenchIcon());

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &frmMain::showMenusOf);

    statusBar1_ = new StatusBar1(this);
    setStatusBar(statusBar1_);

    acceptFileDrops(*this, *this);
    createMenus();
    showMenusOf(nullptr);
    loadPosition();
    RefreshRecentMenus(*this);
}

frmMain::~frmMain()
{
    // The documents go first, while the slots they report to still exist.
    disconnect(mdiArea_, nullptr, this, nullptr);
    delete mdiArea_;
}

void frmMain::createMenus()
{
    auto *file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addMenuItem(*file, *this, "mnuNew", "&New"), &QAction::triggered, this,
            [this] { NewDocumentWindow(); });
    connect(addMenuItem(*file, *this, "mnuOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this] { ChooseAndOpenFile(*this); });
    addRecentItems(*file, *this, *this, sep, mnurecent);
    addSeparator(*file, *this, "sep2");
    connect(addMenuItem(*file, *this, "mnuExit", "E&xit"), &QAction::triggered, this,
            &QWidget::close);
    ownMenus_ = {file, createToolsMenu(*this, *this), createHelpMenu(*this, *this)};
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
    // a window the user can reach: no larger than the desktop, not wholly off it.
    if (const QScreen *desktop = QGuiApplication::primaryScreen()) {
        const QRect area = desktop->availableVirtualGeometry();
        place.setSize(place.size().boundedTo(area.size()));
        if (!area.intersects(place))
            place.moveTopLeft(area.topLeft());
    }
    move(place.topLeft());
    resize(place.size());
}

int frmMain::NewDocumentWindow()
{
    ++lastSlot_;
    documentSlots_.resize(lastSlot_ + 1);
    documentWindows_.resize(lastSlot_ + 1);
    auto *window = new frmDoc(*this, lastSlot_);
    documentWindows_[lastSlot_] = window;
    mdiArea_->addSubWindow(window);
    window->show();
    RefreshRecentMenus(*this);
    return lastSlot_;
}

frmDoc *frmMain::documentWindow(int slot) const
{
    return slot >= 0 && slot < documentWindows_.size() ? documentWindows_[slot].data() : nullptr;
}

DocumentSlot &frmMain::documentSlot(int slot)
{
    return documentSlots_[slot];
}

const DocumentSlot &frmMain::documentSlot(int slot) const
{
    return documentSlots_[slot];
}

QList<frmDoc *> frmMain::liveDocuments() const
{
    QList<frmDoc *> live;
    for (int slot = 0; slot <= lastSlot_; ++slot) {
        if (!documentSlots_[slot].closed && documentWindows_[slot])
            live.append(documentWindows_[slot].data());
    }
    return live;
}

frmDoc *frmMain::activeDocument() const
{
    return qobject_cast<frmDoc *>(mdiArea_->currentSubWindow());
}

platform::CommonDialog &frmMain::cdlg()
{
    return platform::commonDialog();
}

// The active document's menus stand in the menu bar in place of this
// window's own. The area reports no active window while a dialog has the
// focus, so the current window decides.
void frmMain::showMenusOf(QMdiSubWindow *)
{
    auto *document = qobject_cast<frmDoc *>(mdiArea_->currentSubWindow());
    if (document && document->documentSlot().closed)
        document = nullptr;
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
        document->documentSlot().closed = true;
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
    for (frmDoc *document : documentWindows_) {
        if (document)
            document->close();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it != this && (*it)->isVisible())
            (*it)->close();
    }
}
