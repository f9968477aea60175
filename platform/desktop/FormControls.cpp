// SPDX-License-Identifier: MIT
#include "platform/desktop/FormControls.h"

#include "platform/desktop/Twips.h"

#include <QStringList>
#include <QWidget>

namespace platform {

void placeControl(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

QFont formFont(bool bold)
{
    QFont font;
    // The face the forms were laid out in, asked for by name; where it is not
    // installed, one narrow face in which every caption of every form was
    // checked to fit its control.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

void setTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace platform
