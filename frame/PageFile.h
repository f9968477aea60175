// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QString>
#include <QStringList>

namespace frame {

// Writes each line followed by CR LF, in the system code page, into the file
// at path (created, or emptied when it exists; a FIFO or device is refused). The file is written in
// place and line by line: when a write fails, the lines before it stay in the file. A failure
// holds the system's description.
platform::Result writePageFile(const QString &path, const QStringList &lines);

} // namespace frame
