// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QDir;

namespace ledgerly {

// The path of the file of that name in the folder: the name as given first,
// else one that differs from it only in case, as tables copied from systems
// that ignore case are named; empty when there is none.
QString fileInFolder(const QDir &folder, const QString &name);

} // namespace ledgerly
