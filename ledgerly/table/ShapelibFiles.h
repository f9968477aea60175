// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <shapefil.h>

namespace ledgerly {

// shapelib builds the file name itself (the given name's extension replaced by
// ".dbf" or ".DBF") and reports errors on stderr. These hooks make it open
// exactly the path we chose and keep its last error message for us.
class ShapelibFiles
{
public:
    // While alive, shapelib's table opens go to this path, and no side files
    // (code page files) are opened or removed.
    explicit ShapelibFiles(const QString &path);
    ~ShapelibFiles();
    ShapelibFiles(const ShapelibFiles &) = delete;
    ShapelibFiles &operator=(const ShapelibFiles &) = delete;

    SAHooks *hooks() { return &hooks_; }

    // The last error shapelib reported on this thread, and clearing it.
    static QString lastError();
    static void clearError();

private:
    SAHooks hooks_;
};

} // namespace ledgerly
