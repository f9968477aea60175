// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/ToolMenuItem.h"
#include "markbench/shell/Workbench.h"

#include <QList>

class QMdiArea;

namespace markbench {

class RecentFiles;
class frmDoc;
struct FindState;

// What a document window and the shell's commands need of the main window
// beyond what the tools get: the other documents, the shared find state and
// recent-files list. The program-wide commands of a window's menus reach the
// main window as signals, through the document list.
class DocumentHost : public Workbench
{
public:
    virtual frmDoc *documentWindow(int slot) const = 0;
    virtual frmDoc *activeDocument() const = 0;
    // Document windows whose slot is not closed, in slot order.
    virtual QList<frmDoc *> liveDocuments() const = 0;
    virtual QMdiArea *mdiArea() const = 0;
    virtual FindState &findState() = 0;
    virtual RecentFiles &recentFiles() = 0;
    virtual const ToolMenu &toolMenu() const = 0;
    // New document windows made in between are shown together at the end,
    // the last one active: many files open in linear time.
    virtual void holdNewWindows() = 0;
    virtual void showHeldWindows() = 0;

protected:
    ~DocumentHost() = default;
};

} // namespace markbench
