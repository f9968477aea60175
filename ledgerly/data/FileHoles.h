#pragma once

#include <QFile>

namespace ledgerly {

// Where the next bytes actually stored in an open file start, at or after
// from: a sparse file's holes read as NUL bytes without being there, so a scan
// for marks can pass over them. Returns from where the system cannot tell, and
// the file's size when only a hole follows.
qint64 nextStoredByte(QFile &file, qint64 from);

} // namespace ledgerly
