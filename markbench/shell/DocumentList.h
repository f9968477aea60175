// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QMdiArea;

namespace markbench {

class Document;
class DocumentHost;
class frmDoc;

// The slot arrays: every document of the run and its window, by slot number.
// Slots are handed out in order and never reused; a closed one stays.
class DocumentList : public QObject
{
    Q_OBJECT
public:
    DocumentList(DocumentHost &host, QMdiArea &area, QObject *parent = nullptr);
    ~DocumentList() override;

    // The one way to make a document: the next slot, its window shown in the
    // area with the caption "Document" and the slot number.
    int NewDocumentWindow();
    // Between these two, new windows are made but not shown: the area then
    // shows them in one pass and activates only the last one. The area
    // re-measures every window's title at each activation and scans every
    // window against every other at each raise, so showing a thousand
    // windows one by one costs a thousand times a thousand.
    void holdNewWindows();
    void showHeldWindows();
    int lastSlot() const { return lastSlot_; }
    Document &document(int slot) const;
    // nullptr for a slot out of range or a window gone.
    frmDoc *documentWindow(int slot) const;
    // Windows whose slot is not closed, in slot order.
    QList<frmDoc *> liveDocuments() const;
    // The live window of the highest slot; nullptr when none is open.
    frmDoc *newestLiveDocument() const;
    // Every window that still exists, closed slots included.
    QList<frmDoc *> windows() const;

signals:
    // After the new window is shown.
    void documentCreated(int slot);
    // The program-wide commands of any document window's menus.
    void openRequested();
    void recentFileChosen(const QString &path);
    void exitRequested();
    void aboutRequested();
    void findRequested();
    void findNextRequested();

private:
    DocumentHost &host_;
    QMdiArea &area_;
    std::vector<std::unique_ptr<Document>> documentSlots_;
    QList<QPointer<frmDoc>> documentWindows_;
    int lastSlot_ = -1;
    bool holding_ = false;
    QList<QPointer<frmDoc>> held_;
};

} // namespace markbench
