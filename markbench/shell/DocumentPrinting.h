#pragma once

#include <QString>

class QFont;
class QPrinter;

namespace markbench {

class frmDoc;

// Prints the text (LF line ends) in the font on the printer's pages: lines
// wrapped to the page width, each page numbered at its foot, the chosen page
// range and copies. A PDF file is written whole or not at all. Returns whether
// it printed; on failure error holds the system's description.
bool printDocumentText(const QString &text, const QFont &font, QPrinter &printer,
                       QString *error = nullptr);
// File > Print of a document window: the print dialog, then the window's text
// in its font; Cancel prints nothing, a failure is shown in a message box.
void printDocument(frmDoc &window);

} // namespace markbench
