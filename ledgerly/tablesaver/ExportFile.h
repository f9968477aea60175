// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/tablesaver/OutputBuffer.h"
#include "ledgerly/tablesaver/TableSaverError.h"

#include <QSaveFile>

#include <optional>

namespace tablesaver {

// The output file of a writer that streams its text: written beside the
// target through one large buffer, and put in place only by commit(), so a
// writer that fails or is destroyed early leaves no partial file.
class ExportFile
{
public:
    explicit ExportFile(const QString &path);

    std::optional<ComError> open();
    OutputBuffer &out() { return out_; }
    // The first write the device refused, if any.
    std::optional<ComError> status() const;
    // Writes what is buffered and puts the file in place.
    std::optional<ComError> commit();

private:
    QString path_;
    QSaveFile file_;
    OutputBuffer out_;
};

} // namespace tablesaver
