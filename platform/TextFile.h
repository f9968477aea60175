#pragma once

#include "platform/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class LineEnd { CrLf, Lf };

inline constexpr QStringView kCrLf = u"\r\n";

// Reads a file whole. On failure returns nullopt and the system's description
// of the error in *error.
std::optional<QByteArray> readFileBytes(const QString &path, QString *error = nullptr);
// Size of a regular file; nullopt when it is missing, a folder, or unreadable.
std::optional<qint64> fileSize(const QString &path);
// Writes through a temporary file renamed over the target, so a failed write
// never leaves the old file truncated. On failure *error holds the system's
// description of the error.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// A text's lines: CR LF, a lone LF and a lone CR each end a line; a last line
// without a line end is still a line; an empty text has none.
QStringList splitLines(QStringView text);
// Each line followed by CR LF.
QString joinLinesCrLf(const QStringList &lines);

// LF when the text ends its lines with LF alone; CR LF for CR LF, lone CR or a mix.
LineEnd detectLineEnd(QStringView text);
// Every line end as LF.
QString normalizeLineEnds(const QString &text);
// LF line ends turned into the given style.
QString applyLineEnd(const QString &lfText, LineEnd lineEnd);

} // namespace platform
