// SPDX-License-Identifier: MIT
#include "frame/FormWindow.h"

#include "frame/FormClient.h"
#include "frame/ProgramIdentity.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>

namespace frame {

FormWindow::FormWindow(QWidget *parent) : QMainWindow(parent), client_(new FormClient(this))
{
    setWindowIcon(programIcon());
    // The form's font is its controls' font; the menu bar keeps the system's.
    client_->setFont(platform::formFont(true));
    setCentralWidget(client_);
    // Let the user shrink a form below what its controls need, as the layout
    // windows' split update must cope with.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
}

int FormWindow::twipsWidth() const
{
    return platform::pixelsToTwipsX(width());
}

int FormWindow::twipsHeight() const
{
    return platform::pixelsToTwipsY(height() - menuBarHeight(width()));
}

void FormWindow::setTwipsGeometry(int left, int top, int width, int height)
{
    const QSize size = platform::twipsSize(width, height);
    move(platform::twipsPoint(left, top));
    resize(size.width(), size.height() + menuBarHeight(size.width()));
}

QAction *FormWindow::addMenuCommand(const char *name, const QString &text)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    menuBar()->addAction(action);
    return action;
}

int FormWindow::menuBarHeight(int width) const
{
    // The same height the window's layout gives the bar at that width.
    QMenuBar *bar = menuBar();
    if (bar->isNativeMenuBar())
        return 0;
    bar->ensurePolished();
    int height = bar->heightForWidth(qMax(width, bar->minimumWidth()));
    if (height < 0)
        height = bar->sizeHint().height();
    return qBound(bar->minimumSizeHint().height(), height, bar->maximumHeight());
}

} // namespace frame
