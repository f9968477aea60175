// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// Bookkeeping for one document window; slots are never reused.
struct DocumentSlot
{
    bool changed = false;
    bool closed = false;
    // The file's path in upper case, as captions show it; empty until loaded or saved.
    QString fileName;
    // The same path as it was chosen: file systems here are case-sensitive, so
    // every file operation uses this one.
    QString path;
};

} // namespace markbench
