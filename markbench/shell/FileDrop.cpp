#include "markbench/shell/FileDrop.h"

#include "markbench/shell/DocumentFiles.h"
#include "markbench/shell/frmMain.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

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

void openDroppedFiles(frmMain &main, const QStringList &paths)
{
    for (const QString &path : paths)
        OpenCheckedFile(main, path);
}

namespace {

class FileDropFilter : public QObject
{
public:
    FileDropFilter(frmMain &main, QObject *parent) : QObject(parent), main_(main) {}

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
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths =
            drop->mimeData() ? droppedFilePaths(*drop->mimeData()) : QStringList();
        if (paths.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            // The drag source waits until the drop returns; messages the
            // opening may show come after it.
            frmMain *main = &main_;
            QTimer::singleShot(0, main, [main, paths] { openDroppedFiles(*main, paths); });
        }
        return true;
    }

private:
    frmMain &main_;
};

} // namespace

void acceptFileDrops(frmMain &main, QWidget &target)
{
    target.setAcceptDrops(true);
    target.installEventFilter(new FileDropFilter(main, &target));
}
