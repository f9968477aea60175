// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/TextCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// How a line ends in a file; a document's usual end is CR LF or LF.
enum class LineEnd { CrLf, Lf, Cr };

inline constexpr QStringView kCrLf = u"\r\n";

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
// The characters of a line end.
QStringView lineEndText(LineEnd lineEnd);

} // namespace platform
