#pragma once

#include "platform/FileAccess.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Writes a document or settings file so that a failure never destroys the
// old one and the file stays what it was (symlinks followed, the target
// written). Where a new file renamed over it would keep its identity (one
// link, the saver's owner and group, a folder the saver may write, extended
// attributes that copy over; the mode is kept) that atomic replace is used;
// otherwise the file is rewritten in place after its old bytes are copied to
// the user's cache folder, and put back from there when the write fails.
// A FIFO or device is refused and never opened.
FileError saveFile(const QString &path, const QByteArray &bytes);

// The folder the in-place rewrite keeps its copies of old bytes in while it
// writes.
QString backupFolder();

} // namespace platform
