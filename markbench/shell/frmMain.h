#pragma once

#include "markbench/shell/DocumentSlot.h"
#include "markbench/shell/FindState.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class StatusBar1;
class frmDoc;

namespace platform {
class CommonDialog;
class SettingsStore;
} // namespace platform

// The MDI parent: holds the document windows and their slots, the shared file
// dialog and the status bar. Its own menu bar shows while no document is active;
// an active document's menus take its place.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(platform::SettingsStore &settings, QWidget *parent = nullptr);
    ~frmMain() override;

    // Creates, shows and returns the slot of a new empty document window.
    int NewDocumentWindow();
    frmDoc *documentWindow(int slot) const;
    DocumentSlot &documentSlot(int slot);
    const DocumentSlot &documentSlot(int slot) const;
    int lastSlot() const { return lastSlot_; }
    // Document windows whose slot is not closed, in slot order.
    QList<frmDoc *> liveDocuments() const;
    frmDoc *activeDocument() const;

    platform::CommonDialog &cdlg();
    platform::SettingsStore &settings() { return settings_; }
    FindState &findState() { return findState_; }
    QMdiArea *mdiArea() const { return mdiArea_; }
    StatusBar1 *statusBar1() const { return statusBar1_; }

    // Recent-file items of this window's File menu.
    std::array<QAction *, 4> mnurecent{};
    QAction *sep = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void loadPosition();
    void showMenusOf(QMdiSubWindow *window);
    bool queryDocumentsClose();
    void unload();

    platform::SettingsStore &settings_;
    QMdiArea *mdiArea_ = nullptr;
    StatusBar1 *statusBar1_ = nullptr;
    QList<QMenu *> ownMenus_;
    QList<QPointer<frmDoc>> documentWindows_;
    QList<DocumentSlot> documentSlots_;
    int lastSlot_ = -1;
    FindState findState_;
};
