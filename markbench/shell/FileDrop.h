#pragma once

#include <QStringList>

class QMimeData;
class QWidget;
class frmMain;

// Local files a drag carries; empty when it carries none (plain text, web links).
QStringList droppedFilePaths(const QMimeData &data);
// Opens each path as File > Open does: one document each, the size limit, the
// same messages, the recent list; a file that fails does not stop the others.
void openDroppedFiles(frmMain &main, const QStringList &paths);
// Lets files dropped on the widget open in the main window; any other drag
// goes to the widget as before, so text dragged in a text box still moves.
void acceptFileDrops(frmMain &main, QWidget &target);
