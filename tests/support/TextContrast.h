// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>
#include <QStringList>

class QWidget;

namespace inkhold::test {

// A light and a dark desktop colour scheme, as a desktop's theme would set them.
QPalette lightScheme();
QPalette darkScheme();

// The desktop's colour scheme for the life of the object.
class DesktopScheme
{
public:
    explicit DesktopScheme(const QPalette &scheme);
    ~DesktopScheme();
    DesktopScheme(const DesktopScheme &) = delete;
    DesktopScheme &operator=(const DesktopScheme &) = delete;

private:
    QPalette saved_;
};

// Every label, button, check box and option button of a window whose text
// colour contrasts less than the ratio with the background it is drawn on,
// each as "objectName: text (ratio)".
QStringList captionsHardToRead(const QWidget &window, double minimumRatio = 4.5);

} // namespace inkhold::test
