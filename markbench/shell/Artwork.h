#pragma once

#include <QIcon>
#include <QPixmap>

namespace markbench {

// The workbench's own pictures, drawn in code so no image is borrowed.
QPixmap splashPicture(); // 300 x 150
QIcon workbenchIcon();
QIcon documentIcon();

} // namespace markbench
