// SPDX-License-Identifier: MIT
#include "tests/support/TextContrast.h"

#include "platform/desktop/ReadableColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace inkhold::test {

namespace {

// Finds captions whose colour stands out too little from what lies behind them, under a light or
// dark palette that DesktopScheme applies to the whole application for its lifetime. For each
// caption, captionsHardToRead picks a foreground and a background by the kind of control, and
// check adds it to the list when the contrast ratio is too low.
QPalette scheme(const QColor &window, const QColor &text, const QColor &base, const QColor &button)
{
    // The constructor derives a full set of roles from the button and window colours; the calls
    // after it pin the ones the schemes must control.
    QPalette palette(button, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    return palette;
}

// What a control's text is drawn on: the nearest widget, itself or a parent,
// that paints its background.
QColor backgroundUnder(const QWidget &control)
{
    // A widget that does not fill its background lets its parent show through, so its own palette
    // would give the wrong colour. The walk stops at the window, so it does not reach a window
    // behind.
    for (const QWidget *widget = &control; widget; widget = widget->parentWidget()) {
        if (widget->autoFillBackground() || widget->isWindow())
            return widget->palette().color(widget->backgroundRole());
    }
    return control.palette().color(QPalette::Window);
}

void check(const QWidget &control, const QString &text, const QColor &foreground,
           const QColor &background, double minimumRatio, QStringList &hard)
{
    const double ratio = platform::contrastRatio(foreground, background);
    // A ratio equal to the minimum passes. The printed figure is rounded: with a minimum of 4.5, a
    // ratio of 4.498 is listed as 4.50.
    if (ratio < minimumRatio)
        hard << QStringLiteral("%1: %2 (%3)").arg(control.objectName(), text).arg(ratio, 0, 'f', 2);
}

} // namespace

QPalette lightScheme()
{
    return scheme(QColor(0xEF, 0xEF, 0xEF), Qt::black, Qt::white, QColor(0xE0, 0xE0, 0xE0));
}

QPalette darkScheme()
{
    // Here the text is lighter than the window, base and button colours, so a control that keeps a
    // fixed dark text loses its contrast.
    return scheme(QColor(0x35, 0x35, 0x35), QColor(0xF0, 0xF0, 0xF0), QColor(0x23, 0x23, 0x23),
                  QColor(0x45, 0x45, 0x45));
}

DesktopScheme::DesktopScheme(const QPalette &scheme) : saved_(QApplication::palette())
{
    // The old palette is already saved by the initialiser; nested schemes must end in reverse
    // order to bring it back.
    QApplication::setPalette(scheme);
}

DesktopScheme::~DesktopScheme()
{
    QApplication::setPalette(saved_);
}

QStringList captionsHardToRead(const QWidget &window, double minimumRatio)
{
    QStringList hard;
    // The label's own foreground role is used, so a label set to draw in another role is judged by
    // the colour it shows.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            check(*label, label->text(), label->palette().color(label->foregroundRole()),
                  backgroundUnder(*label), minimumRatio, hard);
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        // A push button draws on its own face; check and option boxes draw
        // their caption in the window text colour on what is behind them.
        if (qobject_cast<const QPushButton *>(button))
            check(*button, button->text(), button->palette().color(QPalette::ButtonText),
                  button->palette().color(QPalette::Button), minimumRatio, hard);
        else
            check(*button, button->text(), button->palette().color(QPalette::WindowText),
                  backgroundUnder(*button), minimumRatio, hard);
    }
    return hard;
}

} // namespace inkhold::test
