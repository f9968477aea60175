// SPDX-License-Identifier: MIT
#include "markbench/shell/TitleBarIconStyle.h"

#include <QApplication>

namespace markbench {

// Picks out the icons that standardIcon() keeps after their first request; other icons are asked
// of the wrapped style each time. install() puts this style around the application's own.
static bool isTitleBarIcon(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
        return true;
    default:
        return false;
    }
}

QIcon TitleBarIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // These icons depend on neither the option nor the widget.
    if (option || !isTitleBarIcon(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The key is the icon alone, so the widget of the first request serves to make the icon that
    // later widgets get as well.
    auto found = titleBarIcons_.constFind(standardIcon);
    if (found == titleBarIcons_.constEnd())
        found = titleBarIcons_.insert(standardIcon,
                                      QProxyStyle::standardIcon(standardIcon, nullptr, widget));
    return *found;
}

void TitleBarIconStyle::install()
{
    // The cast finds a style installed earlier, so a second call does not wrap twice. The new
    // proxy takes ownership of the style it wraps.
    if (!qobject_cast<TitleBarIconStyle *>(QApplication::style()))
        QApplication::setStyle(new TitleBarIconStyle(QApplication::style()));
}

} // namespace markbench
