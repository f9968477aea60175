// SPDX-License-Identifier: MIT
#include "markbench/shell/FindNext.h"

#include "markbench/shell/DocumentHost.h"
#include "markbench/shell/DocumentTextBox.h"
#include "markbench/shell/Messages.h"
#include "markbench/shell/frmDoc.h"

#include <QTextCursor>

namespace markbench {

namespace {

// Upper case one code point at a time, keeping any whose capital needs a
// different number of UTF-16 units, so offsets into the result are offsets
// into the original.
QString upperSameLength(QStringView text)
{
    // The buffer starts uninitialised, so each pass has to write every unit it steps over: two for
    // a surrogate pair, one otherwise.
    QString upper(text.size(), Qt::Uninitialized);
    QChar *out = upper.data();
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            char32_t mapped = QChar::toUpper(code);
            // A capital that would fit in one unit would leave the pair's second unit unfilled, so
            // the original character stays.
            if (!QChar::requiresSurrogates(mapped))
                mapped = code;
            out[i] = QChar(QChar::highSurrogate(mapped));
            out[i + 1] = QChar(QChar::lowSurrogate(mapped));
            i += 2;
        } else {
            const char32_t mapped = QChar::toUpper(char32_t(c.unicode()));
            out[i] = QChar::requiresSurrogates(mapped) ? c : QChar(char16_t(mapped));
            ++i;
        }
    }
    return upper;
}

// Returns the offset of the hit or -1. An empty needle would match anywhere with length 0, so it
// counts as not found.
qsizetype search(QStringView hay, QStringView needle, qsizetype start, bool downward)
{
    if (needle.isEmpty())
        return -1;
    if (downward)
        return start > hay.size() ? -1 : hay.indexOf(needle, start);
    // Hits must begin at least two characters before the start.
    const qsizetype last = start - 2;
    // A negative position would make lastIndexOf count from the end of the text, so a start of 0
    // or 1 has to stop here.
    return last < 0 ? -1 : hay.lastIndexOf(needle, last);
}

} // namespace

FindResult FindNext(QStringView text, TextSelection selection, FindState &state)
{
    // If the selection still begins where the last search left it, the search moves on by one.
    // After a hit at 4, downward looks from 5 and so passes the hit; upward also starts from 5 and
    // takes hits beginning at 3 or before.
    const qsizetype offset =
        (!state.freshSearch && state.lastFoundStart == selection.start) ? 1 : 0;
    const qsizetype start = selection.start + offset;

    qsizetype pos;
    if (state.matchCase != 0) {
        pos = search(text, state.findText, start, state.findDirection == 1);
    } else {
        // Both sides are folded the same way, and since folding keeps lengths, the position and
        // the length of findText hold for the original text too.
        pos = search(upperSameLength(text), upperSameLength(state.findText), start,
                     state.findDirection == 1);
    }

    FindResult result{pos >= 0, selection};
    if (result.found)
        result.selection = {pos, state.findText.size()};
    // A miss stores the start of the incoming selection, so repeating the search from the same
    // place begins one character further on.
    state.lastFoundStart = static_cast<std::int32_t>(result.selection.start);
    state.freshSearch = false;
    return result;
}

void FindNext(DocumentHost &host)
{
    frmDoc *doc = host.activeDocument();
    if (!doc)
        return;
    DocumentTextBox &box = *doc->Text1;
    QTextCursor cursor = box.textCursor();
    FindState &state = host.findState();
    // The search sees the real text; its offsets map back to the box's.
    const DocumentText text = box.realText();
    // Cursor positions belong to the box and the search works on the real text, so both ends are
    // converted on the way in and converted back for the hit.
    const qsizetype start = text.textOffset(cursor.selectionStart());
    const FindResult result =
        FindNext(text.text, {start, text.textOffset(cursor.selectionEnd()) - start}, state);
    if (result.found) {
        const auto from = int(result.selection.start);
        // The first call drops the old selection and puts the anchor at the hit's start; the
        // second extends to its end. The cursor is a copy, so the box shows nothing until it is
        // set back.
        cursor.setPosition(text.boxPosition(from));
        cursor.setPosition(text.boxPosition(from + int(result.selection.length)),
                           QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    } else {
        showMessage(doc, QStringLiteral("Cannot find \"") + state.findText + u'"');
    }
}

} // namespace markbench
