// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

namespace platform {

// Names a control (its objectName, which tests find it by) and hands it back,
// so a form creates, names and keeps a control in one line.
template <typename T> T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

// Puts a control at a rectangle given in twips.
void placeControl(QWidget *control, int left, int top, int width, int height);

// The font every form draws its text in: the face the forms were designed
// for at 8.25 pt, or its one stand-in, whatever the desktop's font is. Larger
// text comes from the desktop's scaling, which scales the twips with it.
QFont formFont(bool bold = false);

// The tab order of a form in one list, first to last, instead of one
// QWidget::setTabOrder call per pair.
void setTabOrder(std::initializer_list<QWidget *> controls);

} // namespace platform
