// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/DocumentHost.h"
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

namespace platform {
class SettingsStore;
} // namespace platform

namespace markbench {

class DocumentList;
class MenuKeys;
class StatusBar1;

// The MDI parent: holds the document windows and their slots, the shared file
// dialog and the status bar. Its own menu bar shows while no document is active;
// an active document's menus take its place. The Tools menu rows come from the
// page tools, handed in at start-up.
class frmMain : public QMainWindow, public DocumentHost
{
    Q_OBJECT
public:
    explicit frmMain(platform::SettingsStore &settings, ToolMenu tools = {},
                     QWidget *parent = nullptr);
    ~frmMain() override;

    // Workbench
    QWidget &dialogParent() override { return *this; }
    platform::CommonDialog &cdlg() override;
    // Creates, shows and returns the slot of a new empty document window.
    int NewDocumentWindow() override;
    void setDocumentText(int slot, const QString &text) override;
    QString ChooseSaveName() override;
    void showDocument(int slot) override;

    // DocumentHost
    frmDoc *documentWindow(int slot) const override;
    frmDoc *activeDocument() const override;
    QList<frmDoc *> liveDocuments() const override;
    QMdiArea *mdiArea() const override { return mdiArea_; }
    FindState &findState() override { return findState_; }
    RecentFiles &recentFiles() override { return *recentFiles_; }
    const ToolMenu &toolMenu() const override { return tools_; }
    void holdNewWindows() override;
    void showHeldWindows() override;

    // The program-wide commands of every window's menus.
    void openWithDialog();
    void openRecentFile(const QString &path);
    void exit();
    void showAbout();
    // Search > Find... and Find Next on the active document.
    void showFind();
    void findNext();

    DocumentList &documents() const { return *documents_; }
    const DocumentSlot &documentSlot(int slot) const;
    int lastSlot() const;
    platform::SettingsStore &settings() { return settings_; }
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
    ToolMenu tools_;
    RecentFiles *recentFiles_ = nullptr;
    DocumentList *documents_ = nullptr;
    QMdiArea *mdiArea_ = nullptr;
    StatusBar1 *statusBar1_ = nullptr;
    QList<QMenu *> ownMenus_;
    // The keys of the document whose menus the bar shows. The area may report
    // the change while that window is being destroyed; its keys, a child of
    // it, are still there then.
    QPointer<MenuKeys> menuKeysShown_;
    FindState findState_;
};

} // namespace markbench
