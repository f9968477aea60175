// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// An icon of every picture in a resource folder (one file a size), so window
// icons use the same drawings that are installed into the icon theme.
QIcon iconFromResourceFolder(const QString &folder);

} // namespace platform
