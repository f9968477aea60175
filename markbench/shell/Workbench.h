// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace platform {
class CommonDialog;
} // namespace platform

namespace markbench {

// What the page tools may ask of the workbench; the main window provides it.
class Workbench
{
public:
    // The window the tools' dialogs and messages are parented on.
    virtual QWidget &dialogParent() = 0;
    // The one shared file dialog; each user sets the filter it needs.
    virtual platform::CommonDialog &cdlg() = 0;
    // A new empty document window; returns its slot.
    virtual int NewDocumentWindow() = 0;
    // Replaces the text of a document window, which marks it changed; a window
    // closed meanwhile is left alone.
    virtual void setDocumentText(int slot, const QString &text) = 0;
    // Makes a document window the active child of the main window, the main
    // window the active window and the document's text box the focus; a
    // window closed meanwhile is left alone.
    virtual void showDocument(int slot) = 0;
    // The Save As dialog with whatever filter the shared dialog has; "" on cancel.
    virtual QString ChooseSaveName() = 0;

protected:
    ~Workbench() = default;
};

} // namespace markbench
