#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace markbench {

// Files the workbench opens as a whole text (documents, recent items, Jump
// Start settings): regular files of at most kMaxOpenFileSize bytes.

// Whether the file is one; otherwise shows "Can't open file: " and the path,
// or "The file is too large to open.", and returns false.
bool checkOpenable(QWidget *parent, const QString &path);
// Reads such a file, never more than one byte past the limit, with the same
// messages when it cannot (a file that grew since it was checked is too large).
std::optional<QByteArray> readOpenable(QWidget *parent, const QString &path);

} // namespace markbench
