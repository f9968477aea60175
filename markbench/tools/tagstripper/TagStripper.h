// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace markbench {

// Removes every HTML tag (from a "<" up to the next ">", across lines) from a
// file's text. CR LF, a lone LF and a lone CR each end an input line; every
// output line ends with CR LF. With includeBlankLines each input line gives
// one output line as it is; without, lines are trimmed of blanks (char 32
// only) and dropped unless a character above 31 is left.
//
// The file's bytes are decoded as the workbench decodes every file (valid
// UTF-8, else Windows-1252), but in the same pass as the scan, on the kept
// characters only: every character the scan looks at is ASCII, which both
// encodings keep as single bytes, so this gives the same text as decoding
// first without a decoded copy of the whole input.
QString stripTags(const QByteArray &fileBytes, bool includeBlankLines);

} // namespace markbench
