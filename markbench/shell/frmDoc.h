#pragma once

#include "markbench/shell/TextMarks.h"
#include "platform/TextFile.h"

#include <QMdiSubWindow>

#include <array>

class QAction;
class QMenu;
class QPlainTextEdit;
class frmMain;
struct DocumentSlot;

// A document window: one text box over one file, with its own menu bar that the
// main window shows while this window is active.
class frmDoc : public QMdiSubWindow
{
    Q_OBJECT
public:
    frmDoc(frmMain &main, int slot);

    frmMain &mainWindow() const { return main_; }
    // The window's tag.
    int slot() const { return slot_; }
    DocumentSlot &documentSlot() const;

    // The text with the document's own line ends (CR LF unless it was loaded
    // from a file ending its lines with LF alone).
    QString text() const;
    // Replaces the whole text (any line ends); marks the document changed.
    void setText(const QString &text);
    // How the text's bytes are written back.
    platform::TextFormat textFormat;
    platform::LineEnd lineEnd = platform::LineEnd::CrLf;

    // Runs the changed-text prompt; false when the user chose Cancel.
    bool queryClose();

    QPlainTextEdit *Text1 = nullptr;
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
    void createFileMenu();
    void checkWrapMode(int position, int removed, int added);
    void updateFileMenu();
    void save();
    void saveAs();

    frmMain &main_;
    int slot_;
    // What the text box shows in place of the characters it keeps as marks.
    TextMarkStandIns standIns_;
};
