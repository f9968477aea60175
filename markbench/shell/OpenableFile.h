// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace markbench {

// Files the workbench opens as a whole text (documents, recent items, Jump
// Start settings): regular files of at most kMaxOpenFileSize bytes.

// Why a file is not opened; Openable when it is.
enum class OpenRefusal { Openable, CantOpen, TooLarge };

// File > Open's message for a refusal: "Can't open file: " and the path, or
// "The file is too large to open.".
QString refusalMessage(OpenRefusal refusal, const QString &path);

// Whether the file is one, without a word.
OpenRefusal openableRefusal(const QString &path);
// Whether the file is one; otherwise shows the refusal's message and returns false.
bool checkOpenable(QWidget *parent, const QString &path);

struct OpenableRead
{
    QByteArray bytes;
    OpenRefusal refusal = OpenRefusal::Openable;
};
// Reads such a file, never more than one byte past the limit (a file that grew
// since it was checked is too large), without a word.
OpenableRead readOpenableQuietly(const QString &path);
// The same, showing the refusal's message when it cannot.
std::optional<QByteArray> readOpenable(QWidget *parent, const QString &path);

} // namespace markbench
