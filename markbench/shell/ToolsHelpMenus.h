#pragma once

class QMenu;
class QWidget;
class frmMain;

// The Tools and Help menus, the same in the main window and every document window.
QMenu *createToolsMenu(QWidget &owner, frmMain &main);
QMenu *createHelpMenu(QWidget &owner, frmMain &main);
