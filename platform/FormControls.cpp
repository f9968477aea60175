#include "platform/FormControls.h"

#include "platform/Twips.h"

#include <QFontInfo>
#include <QWidget>

namespace platform {

void placeControl(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

QFont formFont(bool bold)
{
    const QString family = QStringLiteral("MS Sans Serif");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    // The forms were laid out for that narrow face; a stand-in sans-serif runs
    // wider and would clip its captions, so it is asked for semi-condensed.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace platform
