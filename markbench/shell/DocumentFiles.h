// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/Document.h"
#include "platform/core/FileStamp.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace platform {
class CommonDialog;
} // namespace platform

namespace markbench {

class DocumentHost;

// The half of LoadDocumentFile that comes before a window: offers the file's
// unfinished saves, then reads it; "Can't open file: " (or "The file is too
// large to open.") and nullopt when it cannot be read.
std::optional<DocumentFile> readDocumentFile(QWidget *parent, const QString &path);
// Reads a file into a new document window; shows "Can't open file: " when it
// cannot be read ("The file is too large to open." when it has grown past the
// limit). Returns the new slot, or -1.
int LoadDocumentFile(DocumentHost &host, const QString &path);
// The second half of it: a new document window holding the file's bytes as
// read, remembering the file as it was before the read.
int showDocumentFile(DocumentHost &host, const QString &path, const QByteArray &bytes,
                     const std::optional<platform::FileStamp> &stamp);
// The same for a file already decoded: a new window, then its loadFile.
int showDocumentFile(DocumentHost &host, const QString &path, const DocumentFile &file);
// File > Open: the shared dialog with the HTML filter, the size limit, then
// load and remember.
void ChooseAndOpenFile(DocumentHost &host);
// Opens a chosen path: size check, load, remember (Open and recent items).
void openCheckedFile(DocumentHost &host, const QString &path);
// The Save As dialog on the shared dialog with whatever filter it has; "" on cancel.
QString ChooseSaveName(platform::CommonDialog &cdlg, QWidget *parent);

} // namespace markbench
