/*
 * Fills a document window's Search menu with Find and Find Next. Both items act on the main
 * window's find state, and Find Next falls back to the find dialog while there is no text to look
 * for.
 */
#include "markbench/shell/DocumentMenus.h"

#include "markbench/shell/FindNext.h"
#include "markbench/shell/MenuItem.h"
#include "markbench/shell/frmDoc.h"
#include "markbench/shell/frmFind.h"
#include "markbench/shell/frmMain.h"

#include <QAction>
#include <QMenu>

void buildSearchMenu(frmDoc &window)
{
    frmMain &main = window.mainWindow();
    QMenu &menu = *window.mnuSearch;
    QObject::connect(addMenuItem(menu, window, "mnuFind", "&Find..."), &QAction::triggered, &window,
                     [&main] { frmFind::showFor(main); });
    QAction *findNext =
        addMenuItem(menu, window, "mnuFindNext", "Find &Next", QKeySequence(Qt::Key_F3));
    QObject::connect(findNext, &QAction::triggered, &window, [&main] {
        // The enabled state is refreshed only when the menu opens, so F3 can still arrive with an
        // empty search text.
        if (main.findState().findText.isEmpty())
            frmFind::showFor(main);
        else
            FindNext(main);
    });
    // The state stays until the menu opens again, and F3 follows it.
    QObject::connect(&menu, &QMenu::aboutToShow, &window, [&main, findNext] {
        findNext->setEnabled(!main.findState().findText.isEmpty());
    });
}
