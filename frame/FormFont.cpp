#include "frame/FormFont.h"

#include <QFontInfo>

namespace frame {

QFont formFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    // The forms were laid out for that narrow face; a stand-in sans-serif runs
    // wider and would clip its captions, so it is asked for semi-condensed.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace frame
