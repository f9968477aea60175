// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace platform {

// Whether path is a folder this process may create files in.
bool isWritableFolder(const QString &path);
// The folder that holds the program when this user may write there (a build
// tree, a portable copy); nullopt for an installed program, whose folder is
// the system's.
std::optional<QString> writableProgramFolder();
// The user's own folder for the program's data, made when missing; the home
// folder when it cannot be made.
QString userDataFolder();

} // namespace platform
