// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace markbench {

// Places a window in the middle of the screen without changing its size.
void CenterForm(QWidget &window);

} // namespace markbench
