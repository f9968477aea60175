#pragma once

#include <QStringList>

namespace markbench {

class DocumentHost;

// Opens each path in a document window as File > Open does (the size limit,
// the same messages, the recent list); one that cannot be opened gives its
// message and the others still open.
void openDocumentPaths(DocumentHost &host, const QStringList &paths);

} // namespace markbench
