// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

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
// The same from a file, read a part at a time and never held whole; nullopt
// when it cannot be read or is no regular file (as readRegularFile refuses).
std::optional<QString> stripTagsFromFile(const QString &path, bool includeBlankLines);

// The ways the scan takes 64 bytes at once, each giving the same text:
// portable, or with the bit and vector instructions of newer x86-64
// processors. stripTags above takes the fastest the processor has.
enum class StripKernel { Portable, Bmi2, Avx512 };
// The kernels this processor can run, the fastest last.
QList<StripKernel> availableStripKernels();
// kernel is one of availableStripKernels().
QString stripTags(const QByteArray &fileBytes, bool includeBlankLines, StripKernel kernel);
std::optional<QString> stripTagsFromFile(const QString &path, bool includeBlankLines,
                                         StripKernel kernel);

} // namespace markbench
