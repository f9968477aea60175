/*
 * Paints a button from a picture stretched to the widget's size, with a focus frame on top.
 */
#include "markbench/tools/JumpStartBrowseButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

JumpStartBrowseButton::JumpStartBrowseButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void JumpStartBrowseButton::setLooks(const QPixmap &raised, const QPixmap &pressed)
{
    raised_ = raised;
    pressed_ = pressed;
    update();
}

QSize JumpStartBrowseButton::sizeHint() const
{
    // Measured in device-independent pixels: a raised picture 160 pixels wide with a pixel ratio
    // of 2 asks for 80.
    return raised_.deviceIndependentSize().toSize();
}

void JumpStartBrowseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), look());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Three pixels in from each side, so an 80 pixel wide button gets a 74 pixel wide frame.
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
