// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/FindState.h"

#include <QString>
#include <QStringView>

namespace markbench {

class DocumentHost;

// A text box selection as character offsets into its text.
struct TextSelection
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};

struct FindResult
{
    bool found = false;
    // The hit when found; otherwise the selection the search started from.
    TextSelection selection;
};

// One search for state.findText in text, from the given selection, with the
// rules of Find Next: after a hit the next search starts one character after the
// hit's start, a moved caret restarts at the caret, an upward search only takes
// hits that begin at least two characters before its start, and neither
// direction wraps. Updates lastFoundStart and clears freshSearch.
//
// Offsets count a line break as one character, as text box cursors do; the
// command passes the box's real text (see DocumentTextBox::realText).
FindResult FindNext(QStringView text, TextSelection selection, FindState &state);

// The command: searches the active document's text box, selects the hit or shows
// "Cannot find " with the search text in double quotes. Without a document it
// does nothing.
void FindNext(DocumentHost &host);

} // namespace markbench
