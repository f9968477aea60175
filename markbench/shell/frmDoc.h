// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/DocumentTextBox.h"

#include <QMdiSubWindow>

#include <array>
#include <optional>

class QAction;
class QMenu;

namespace markbench {

class Document;
class DocumentHost;
class MenuKeys;
struct DocumentFile;
struct DocumentSlot;

// A document window: the view of one Document, a text box over its text, with
// its own menu bar that the main window shows while this window is active.
// It owns its file: it shows what was read, saves, and keeps caption and
// document naming the same file. Commands that belong to the whole program
// leave it as signals.
class frmDoc : public QMdiSubWindow
{
    Q_OBJECT
public:
    frmDoc(Document &document, DocumentHost &host);

    Document &document() const { return document_; }
    // The window's tag.
    int slot() const;
    const DocumentSlot &documentSlot() const;

    // Shows the file as read from path (it is read before the window is
    // made, so a file that cannot be read gets none) as this window's file.
    void loadFile(const QString &path, const DocumentFile &file);
    // Writes the text plus CR LF; on failure shows the system's description
    // of the error and changes nothing. Returns whether it was written.
    bool saveFile(const QString &path);
    // The window now shows path, unchanged: caption, file name and path.
    void setCurrentFile(const QString &path);
    // The window's title. Held, it waits until released: the area measures
    // a window's title at each step of adding and showing the window, so a
    // window shown with many others gets it once it is in place.
    void setCaption(const QString &caption);
    void holdCaption();
    void releaseCaption();

    // The text as it is saved: each line read from the file with its own
    // end, every other line with the document's usual one (CR LF unless the
    // file ended its lines with LF alone).
    QString text() const;
    // Replaces the whole text (any line ends, each taken as the usual one);
    // marks the document changed.
    void setText(const QString &text);
    // Replaces the whole text with the one read from the document's file:
    // each line keeps its own end.
    void setFileText(const QString &text);

    // Runs the changed-text prompt; false when the window must stay open:
    // Cancel, or Yes whose save wrote nothing.
    bool queryClose();

    // The shortcuts of this window's menu items, which the main window puts
    // on them while these menus stand in its menu bar.
    MenuKeys *menuKeys() const { return menuKeys_; }

signals:
    // File > Open, a recent-file item, Exit, Help > About, Search > Find...
    // and Find Next with a text to find.
    void openRequested();
    void recentFileChosen(const QString &path);
    void exitRequested();
    void aboutRequested();
    void findRequested();
    void findNextRequested();

public:
    DocumentTextBox *Text1 = nullptr;
    // Left to right: File, Edit, Search, Tools, Window, Help.
    QList<QMenu *> menus;
    QMenu *mnuFile = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuSearch = nullptr;
    QMenu *mnuTools = nullptr;
    QMenu *mnuWindow = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *sep = nullptr;
    std::array<QAction *, 4> mnurecent{};

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    QAction *item(const char *name) const;
    // Each menu sets its items' states as it opens; they stay until it opens
    // again, and the shortcuts follow them.
    void updateMenus(QMenu *opened);
    void checkWrapMode(int position, int removed, int added);
    // Cancelled: the Save As dialog was cancelled. NotWritten: the write
    // failed or the user chose not to write over another program's change.
    enum class SaveOutcome { Written, NotWritten, Cancelled };
    SaveOutcome save();
    SaveOutcome saveAs();

    Document &document_;
    DocumentHost &host_;
    void showText(const QString &text, bool keepLineEnds);

    QList<QAction *> windowList_;
    MenuKeys *menuKeys_ = nullptr;
    std::optional<QString> heldCaption_;
};

// The name the program's routines use for frmDoc::saveFile.
bool SaveDocumentFile(frmDoc &window, const QString &path);

} // namespace markbench
