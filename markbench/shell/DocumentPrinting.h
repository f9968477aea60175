#pragma once

#include <QString>

class QFont;
class QPrinter;
class QWidget;

namespace markbench {

// Prints the text (LF line ends) in the font on the printer's pages: lines
// wrapped to the page width, each page numbered at its foot, the chosen page
// range and copies. A PDF file is written whole or not at all. Returns whether
// it printed; on failure error holds the system's description.
bool printDocumentText(const QString &text, const QFont &font, QPrinter &printer,
                       QString *error = nullptr);
// File > Print of a document window: the print dialog, then the window's text
// (any line ends) in its font; Cancel prints nothing, a failure is shown in a
// message box. The job is named after the file at path, or the window's caption.
void printDocument(QWidget &window, const QString &text, const QFont &font, const QString &path);

} // namespace markbench
