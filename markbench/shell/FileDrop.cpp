// SPDX-License-Identifier: MIT
#include "markbench/shell/FileDrop.h"

#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/OpenPaths.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace markbench {

// Turns drags that carry local files into opened documents and leaves other drags to the widget.
// acceptFileDrops puts an event filter on the target; the filter asks droppedFilePaths on enter,
// move and drop alike, and opens the files only on the drop.
QStringList droppedFilePaths(const QMimeData &data)
{
    QStringList paths;
    if (!data.hasUrls())
        return paths;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

namespace {

class FileDropFilter : public QObject
{
public:
    FileDropFilter(DocumentHost &host, QObject *parent) : QObject(parent), host_(host) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        default:
            return QObject::eventFilter(watched, event);
        }
        // Enter and move events derive from QDropEvent, so one cast fits all three.
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths =
            drop->mimeData() ? droppedFilePaths(*drop->mimeData()) : QStringList();
        if (paths.isEmpty())
            return QObject::eventFilter(watched, event);
        // Copy tells the drag source to keep its files; after a move it might remove them.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            // The drag source waits until the drop returns; messages the
            // opening may show come after it.
            DocumentHost *host = &host_;
            // The paths are captured by value, as the event is gone by then; the call is dropped
            // if the dialog parent is destroyed first.
            QTimer::singleShot(0, &host_.dialogParent(),
                               [host, paths] { openDocumentPaths(*host, paths); });
        }
        return true;
    }

private:
    DocumentHost &host_;
};

} // namespace

void acceptFileDrops(DocumentHost &host, QWidget &target)
{
    target.setAcceptDrops(true);
    // The target owns the filter, which keeps a reference to the host: the host must outlive the
    // target.
    target.installEventFilter(new FileDropFilter(host, &target));
}

} // namespace markbench
