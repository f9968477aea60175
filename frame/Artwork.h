// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace frame {

// The launcher's background picture, 242 x 245 pixels of the form, drawn for
// a screen of the given device pixel ratio so it stays sharp when scaled.
QPixmap launcherPicture(qreal devicePixelRatio);

} // namespace frame
