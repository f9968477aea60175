// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace markbench {

// The program's style, drawing exactly as the style it wraps, except that the
// title-bar button icons are made once: every document window asks for them
// when it is made, and the style decodes them from their files each time.
class TitleBarIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Wraps the application's style, once.
    static void install();

private:
    mutable QHash<int, QIcon> titleBarIcons_;
};

} // namespace markbench
