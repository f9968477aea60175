// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/duplicatetags/DuplicateTagOptions.h"

#include <QString>

#include <optional>

class QWidget;

namespace markbench {

class Workbench;

// One run of the Duplicate Tag Finder as the dialog asks for it.
struct DuplicateTagRequest
{
    QString file1;
    QString file2;
    // The tags of this file are the ones reported.
    bool primaryIsFile2 = false;
    DuplicateTagOptions options;
};

// Checks the request, reading both files whole; a failed check shows its
// message over the dialog and returns false, opening nothing. Otherwise shows
// the progress window above the dialog, writes the asked-for reports into new
// document windows (duplicates first) and returns the slot of the last one
// opened. The event loop runs every 50 ms or so meanwhile.
std::optional<int> runDuplicateTagFinder(Workbench &workbench, QWidget &dialog,
                                         const DuplicateTagRequest &request);

} // namespace markbench
