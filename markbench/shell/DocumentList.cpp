// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentList.h"

#include "markbench/shell/Document.h"
#include "markbench/shell/NewWindowPlace.h"
#include "markbench/shell/frmDoc.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QStyle>

#include <utility>

namespace markbench {

DocumentList::DocumentList(DocumentHost &host, QMdiArea &area, QObject *parent)
    : QObject(parent), host_(host), area_(area)
{
}

DocumentList::~DocumentList() = default;

int DocumentList::NewDocumentWindow()
{
    // Each event Qt posts to a widget with events still pending is compared
    // with every pending event of the program; held windows are made with no
    // event loop between them, so the events of those made before are
    // delivered first and the list stays as short as one window's.
    if (holding_)
        QCoreApplication::sendPostedEvents();
    // Cascaded from the newest window still open, at a size that reads.
    std::optional<QPoint> previous;
    if (const frmDoc *newest = newestLiveDocument())
        previous = newest->pos();
    ++lastSlot_;
    documentSlots_.push_back(std::make_unique<Document>(lastSlot_));
    auto *window = new frmDoc(*documentSlots_.back(), host_);
    documentWindows_.append(window);
    connect(window, &frmDoc::openRequested, this, &DocumentList::openRequested);
    connect(window, &frmDoc::recentFileChosen, this, &DocumentList::recentFileChosen);
    connect(window, &frmDoc::exitRequested, this, &DocumentList::exitRequested);
    connect(window, &frmDoc::aboutRequested, this, &DocumentList::aboutRequested);
    connect(window, &frmDoc::findRequested, this, &DocumentList::findRequested);
    connect(window, &frmDoc::findNextRequested, this, &DocumentList::findNextRequested);
    if (holding_) {
        // A disabled window is not activated when shown, and one that stays
        // on top is raised without the scan of every other window.
        window->setEnabled(false);
        window->QWidget::setWindowFlags(Qt::SubWindow | Qt::WindowStaysOnTopHint);
        window->holdCaption();
        held_.append(window);
    }
    area_.addSubWindow(window);
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    window->setGeometry(newDocumentPlace(area_.viewport()->size(), titleBar, previous));
    // Captioned once in place: the area lays out a window's title bar again
    // at each step above, measuring its caption each time.
    window->setCaption(QStringLiteral("Document") + QString::number(lastSlot_));
    if (!holding_)
        window->show();
    emit documentCreated(lastSlot_);
    return lastSlot_;
}

void DocumentList::holdNewWindows()
{
    holding_ = true;
}

void DocumentList::showHeldWindows()
{
    holding_ = false;
    const QList<QPointer<frmDoc>> held = std::exchange(held_, {});
    for (const QPointer<frmDoc> &window : held) {
        if (window)
            window->show();
    }
    QPointer<frmDoc> last;
    for (const QPointer<frmDoc> &window : held) {
        if (!window)
            continue;
        window->QWidget::setWindowFlags(window->windowFlags() & ~Qt::WindowStaysOnTopHint);
        window->setEnabled(true);
        window->releaseCaption();
        last = window;
    }
    // The last one opened is in front with the keyboard, as when each was
    // shown in turn.
    if (last)
        area_.setActiveSubWindow(last);
}

Document &DocumentList::document(int slot) const
{
    return *documentSlots_[std::size_t(slot)];
}

frmDoc *DocumentList::documentWindow(int slot) const
{
    return slot >= 0 && slot < documentWindows_.size() ? documentWindows_[slot].data() : nullptr;
}

frmDoc *DocumentList::newestLiveDocument() const
{
    // From the newest slot down: usually the first one looked at.
    for (int slot = lastSlot_; slot >= 0; --slot) {
        if (!documentSlots_[std::size_t(slot)]->slot().closed && documentWindows_[slot])
            return documentWindows_[slot].data();
    }
    return nullptr;
}

QList<frmDoc *> DocumentList::liveDocuments() const
{
    QList<frmDoc *> live;
    for (int slot = 0; slot <= lastSlot_; ++slot) {
        if (!documentSlots_[std::size_t(slot)]->slot().closed && documentWindows_[slot])
            live.append(documentWindows_[slot].data());
    }
    return live;
}

QList<frmDoc *> DocumentList::windows() const
{
    QList<frmDoc *> present;
    for (const QPointer<frmDoc> &window : documentWindows_) {
        if (window)
            present.append(window.data());
    }
    return present;
}

} // namespace markbench
