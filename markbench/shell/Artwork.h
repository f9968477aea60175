// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace markbench {

// The workbench's own pictures, drawn in code so no image is borrowed.
QPixmap splashPicture(); // 300 x 150
// The lightest colour of the splash picture where its captions stand.
QColor splashPictureLightest();
QIcon workbenchIcon();
QIcon documentIcon();

} // namespace markbench
