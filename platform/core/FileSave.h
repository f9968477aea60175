// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/FileAccess.h"
#include "platform/core/FileStamp.h"
#include "platform/core/SaveJournal.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Writes a document or settings file so that a failure never destroys the
// old one and the file stays what it was (symlinks followed, the target
// written). Where a new file renamed over it would keep its identity (one
// link, the saver's owner and group, a folder the saver may write, extended
// attributes that copy over; the mode is kept) that atomic replace is used;
// otherwise the file is rewritten in place under a journal (SaveJournal)
// that keeps its old bytes, and they are put back when the write fails.
// A FIFO or device is refused and never opened. Once written, written (when
// given) holds the stamp of the file as this save left it.
// With OldBytes::AlreadyKept (putting back a journal's copy, which stays until
// this returns) an in-place rewrite keeps no second copy of its own.
enum class OldBytes { KeepCopy, AlreadyKept };
FileError saveFile(const QString &path, const QByteArray &bytes, FileStamp *written = nullptr,
                   OldBytes kept = OldBytes::KeepCopy);

} // namespace platform
