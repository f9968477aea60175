// SPDX-License-Identifier: MIT
#include "frame/FormClient.h"

#include <QPainter>

namespace frame {

// Paints a stored picture over an automatically filled background; setPicture schedules the
// repaint, and a null picture leaves just the background.
FormClient::FormClient(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void FormClient::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void FormClient::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace frame
