/*
 * Turns a label into a button by swapping its pixmap on left press and release, and emits
 * clicked() from the mouse or the keyboard.
 */
#include "markbench/tools/DupeImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

DupeImageButton::DupeImageButton(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void DupeImageButton::setPictures(const QPixmap &normal, const QPixmap &pressed)
{
    normal_ = normal;
    pressed_ = pressed;
    setPixmap(normal_);
}

void DupeImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setPixmap(pressed_);
}

void DupeImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setPixmap(normal_);
    // Qt sends the release to the widget that got the press, so dragging off before letting go
    // restores the picture without a click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void DupeImageButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        break;
    default:
        // Other keys go to the base class, which lets the parent have them.
        QLabel::keyPressEvent(event);
    }
}
