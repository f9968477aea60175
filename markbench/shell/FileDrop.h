// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QMimeData;
class QWidget;
namespace markbench {

class DocumentHost;

// Local files a drag carries; empty when it carries none (plain text, web links).
QStringList droppedFilePaths(const QMimeData &data);
// Lets files dropped on the widget open as File > Open opens them (one
// document each, the same limit and messages); any other drag goes to the
// widget as before, so text dragged in a text box still moves.
void acceptFileDrops(DocumentHost &host, QWidget &target);

} // namespace markbench
