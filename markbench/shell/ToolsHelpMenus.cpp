/*
 * Builds the Tools and Help menus and ties their items to the tool windows and the about box. Each
 * call makes a new menu owned by the given widget, while the actions work on the main window.
 */
#include "markbench/shell/ToolsHelpMenus.h"

#include "markbench/shell/MenuItem.h"
#include "markbench/shell/frmMain.h"
#include "markbench/shell/frmSplash.h"
#include "markbench/tools/ToolCommands.h"

#include <QMenu>

QMenu *createToolsMenu(QWidget &owner, frmMain &main)
{
    auto *menu = new QMenu(QStringLiteral("&Tools"), &owner);
    menu->setObjectName(QStringLiteral("mnuTools"));
    // The main window is the receiver, so the connection ends with it and the captured reference
    // is not used afterwards.
    QObject::connect(addMenuItem(*menu, owner, "mnuDupe", "&Duplicate Tag Finder"),
                     &QAction::triggered, &main, [&main] { showDuplicateTagFinder(main); });
    QObject::connect(addMenuItem(*menu, owner, "mnuJump", "&Jump Start"), &QAction::triggered,
                     &main, [&main] { showJumpStart(main); });
    QObject::connect(addMenuItem(*menu, owner, "mnuStrip", "&Tag Stripper"), &QAction::triggered,
                     &main, [&main] { showTagStripper(main); });
    // The separator has only the hidden Options item below it, so it is hidden as well.
    addSeparator(*menu, owner, "sep1")->setVisible(false);
    // Never shown; kept so the menu has the item its users know from elsewhere.
    addMenuItem(*menu, owner, "mnuOptions", "&Options...")->setVisible(false);
    return menu;
}

QMenu *createHelpMenu(QWidget &owner, frmMain &main)
{
    auto *menu = new QMenu(QStringLiteral("&Help"), &owner);
    menu->setObjectName(QStringLiteral("mnuHelp"));
    QObject::connect(addMenuItem(*menu, owner, "mnuAbout", "&About"), &QAction::triggered, &main,
                     [&main] { showAbout(&main); });
    return menu;
}
