// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace frame {

// Writes each line followed by CR LF, in the system code page, into the file
// at path (created, or emptied when it exists; a FIFO or device is refused). The file is written in
// place and line by line: when a write fails, the lines before it stay in the file. On failure
// returns false with the system's description in *error.
bool writePageFile(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace frame
