// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace ledgerly {

// Where the next bytes actually stored in an open file start, at or after
// from: a sparse file's holes read as NUL bytes without being there, so a scan
// for marks can pass over them. Returns from where the system cannot tell, and
// size (the file's) when only a hole follows. Only positioned reads may share
// the descriptor, since this moves its offset.
qint64 nextStoredByte(int fd, qint64 from, qint64 size);

} // namespace ledgerly
