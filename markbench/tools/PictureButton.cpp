// SPDX-License-Identifier: MIT
#include "markbench/tools/PictureButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace markbench {

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{
    // Reached by the Tab key only; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setLooks(const QPixmap &raised, const QPixmap &pressed)
{
    raised_ = raised;
    pressed_ = pressed;
    // Schedules a repaint, so new pictures show even while the button is idle.
    update();
}

QSize PictureButton::sizeHint() const
{
    // Follows the raised picture alone; a pressed picture of another size is stretched to the same
    // area by paintEvent.
    return raised_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), look());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace markbench
