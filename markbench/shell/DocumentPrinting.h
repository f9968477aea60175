// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Result.h"

#include <QString>

#include <QMarginsF>

class QFont;
class QPageLayout;
class QPrinter;
class QWidget;

namespace markbench {

// Prints the text (LF line ends) in the font on the printer's pages: lines
// wrapped to the page width, each page numbered at its foot, the chosen page
// range and copies. A PDF file is written whole or not at all. A failure holds
// the system's description.
platform::Result printDocumentText(const QString &text, const QFont &font, QPrinter &printer);
// The margins, in millimetres, a document is printed with: kPrintMargin on
// every side, or more where the printer cannot print that near the edge.
QMarginsF usualPrintMargins(const QPageLayout &layout);
inline constexpr qreal kPrintMargin = 20;
// File > Print of a document window: the print dialog, then the window's text
// (any line ends) in its font; Cancel prints nothing, a failure is shown in a
// message box. Pages have the usual margins. The job is named after the file
// at path, or the window's caption.
void printDocument(QWidget &window, const QString &text, const QFont &font, const QString &path);

} // namespace markbench
