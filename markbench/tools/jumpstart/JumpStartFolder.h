// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// Where Save Settings and Load Settings start: the program's own folder, or,
// when that is not the user's to write in (an installed program), the user's
// data folder for the program.
QString jumpStartSettingsFolder();

} // namespace markbench
