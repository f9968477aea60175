#pragma once

#include <QString>

class frmDoc;
class frmMain;

// Reads a file into a new document window; shows "Can't open file: " when it
// cannot be read ("The file is too large to open." when it has grown past the
// limit). Returns the new slot, or -1.
int LoadDocumentFile(frmMain &main, const QString &path);
// File > Open: the shared dialog with the HTML filter, the size limit, then
// load and remember.
void ChooseAndOpenFile(frmMain &main);
// Opens a chosen path: size check, load, remember (Open and recent items).
void OpenCheckedFile(frmMain &main, const QString &path);
// The Save As dialog on the shared dialog with whatever filter it has; "" on cancel.
QString ChooseSaveName(frmMain &main);
// Writes the text plus CR LF; on failure shows the system's description of the
// error and changes nothing. Returns whether the file was written.
bool SaveDocumentFile(frmDoc &window, const QString &path);
