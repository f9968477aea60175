// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/OpenableFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace markbench {

class DocumentHost;

// A file the workbench did not open: the message File > Open gives for it
// alone, and its line in a box that names several.
struct PathRefusal
{
    QString message;
    QString line;
};

PathRefusal pathRefusal(OpenRefusal refusal, const QString &path);
// One box for all the refusals: a single one is its own message, several are
// listed one a line (the first kMaxListedRefusals, then how many more).
void showRefusals(QWidget *parent, const QList<PathRefusal> &refusals);
inline constexpr int kMaxListedRefusals = 20;
// The box's text for several refusals.
QString refusalListText(const QList<PathRefusal> &refusals);

// Opens each path in a document window as File > Open does (the size limit,
// the recent list) and returns why the others were not opened, without a word.
QList<PathRefusal> openPathsQuietly(DocumentHost &host, const QStringList &paths);
// Files dropped on a window: the same, then File > Open's message for each
// file not opened, in turn.
void openDocumentPaths(DocumentHost &host, const QStringList &paths);
// Files named on the command line: the same, and the refusals, with those the
// command line made itself, in one box.
void openCommandLineFiles(DocumentHost &host, const QStringList &paths,
                          QList<PathRefusal> refusals);

} // namespace markbench
