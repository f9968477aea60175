// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/ExportWriter.h"

#include <QString>

#include <memory>

namespace tablesaver {

// The writer of one OutputFormat number; nullptr when the component writes no
// such format.
std::unique_ptr<ExportWriter> writerForFormat(int format, const QString &outputFile);

} // namespace tablesaver
