// SPDX-License-Identifier: MIT
#include "markbench/shell/DocumentText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace markbench {

namespace {

using platform::LineEnd;

// What the document's formats, by index, say of the characters they carry.
struct HiddenFormats
{
    // One format's hidden properties, unpacked. The defaults describe an ordinary character, so a
    // format without these properties needs no special case.
    struct Meaning
    {
        char32_t mark = 0;
        std::optional<LineEnd> lineEnd;
        // The U+2028 belongs to the text itself and is not a break made by the box.
        bool ownLineSeparator = false;
        // The character the text holds where the box has a break; 0 for none.
        char16_t blank = 0;
        // The break exists in the box alone and stands for nothing in the text.
        bool insertedBreak = false;
    };
    // Indexed by the format numbers that fragments and blocks report, so a lookup compares no
    // properties.
    std::vector<Meaning> of;
    // These flags let callers skip the walk through the text. False proves no character carries
    // the property; true says only that some format has it.
    bool anyMark = false;
    bool anyLineEnd = false;
    bool anyOwnLineSeparator = false;
    bool anyBlank = false;
    bool anyInsertedBreak = false;

    // Takes a snapshot: a format that an edit adds later is missing from it, so each operation
    // builds its own.
    explicit HiddenFormats(const QTextDocument &document)
    {
        const QList<QTextFormat> formats = document.allFormats();
        of.resize(size_t(formats.size()));
        for (qsizetype i = 0; i < formats.size(); ++i) {
            const QTextFormat &format = formats[i];
            Meaning &meaning = of[size_t(i)];
            if (format.hasProperty(kHiddenMarkProperty)) {
                meaning.mark = char32_t(format.intProperty(kHiddenMarkProperty));
                anyMark = true;
            }
            if (format.hasProperty(kLineEndProperty)) {
                meaning.lineEnd = LineEnd(format.intProperty(kLineEndProperty));
                anyLineEnd = true;
            }
            if (format.boolProperty(kOwnLineSeparatorProperty)) {
                meaning.ownLineSeparator = true;
                anyOwnLineSeparator = true;
            }
            if (format.hasProperty(kBlankBreakProperty)) {
                meaning.blank = char16_t(format.intProperty(kBlankBreakProperty));
                anyBlank = true;
            }
            if (format.boolProperty(kInsertedBreakProperty)) {
                meaning.insertedBreak = true;
                anyInsertedBreak = true;
            }
        }
    }

    Meaning at(int index) const
    {
        // An index outside the table, such as -1, reads as an ordinary character.
        return index >= 0 && size_t(index) < of.size() ? of[size_t(index)] : Meaning();
    }
};

// A character the box shows other than as the text holds it.
struct Hidden
{
    enum Kind { Mark, OwnLineSeparator, LineEndOfBreak, Blank, InsertedBreak };
    int position;
    Kind kind;
    // The mark, or the blank.
    char32_t mark = 0;
    LineEnd lineEnd = LineEnd::CrLf;
};

bool isBreak(QChar c, const BoxShape &shape)
{
    // A paragraph separator is a break in either kind of box; U+2028 is one only where the box
    // breaks lines inside blocks.
    return c == QChar::ParagraphSeparator || (shape.breaksInBlocks && c == QChar::LineSeparator);
}

// The hidden characters in [from, to), in order; line ends only when asked.
std::vector<Hidden> findHidden(const QTextDocument &document, const BoxShape &shape,
                               const HiddenFormats &formats, int from, int to, bool lineEnds)
{
    std::vector<Hidden> hidden;
    const bool breakEnds = lineEnds && formats.anyLineEnd;
    const bool breaksHide = breakEnds || formats.anyBlank || formats.anyInsertedBreak;
    // Without a format of interest the blocks are not visited at all, which keeps ordinary
    // documents cheap.
    if (!formats.anyMark && !formats.anyOwnLineSeparator && !breaksHide)
        return hidden;
    // The first block may begin before from, so each position is checked against the range again
    // below.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const HiddenFormats::Meaning meaning = formats.at(fragment.charFormatIndex());
            // Blanks and inserted breaks are not looked for here: they sit on the separators
            // between blocks, handled after the fragments.
            if (!meaning.mark && !meaning.ownLineSeparator && !(breakEnds && meaning.lineEnd))
                continue;
            const char32_t standIn = standInFor(meaning.mark, shape.standIns);
            const QString text = fragment.text();
            const int start = fragment.position();
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int at = start + int(i);
                if (at < from || at >= to)
                    continue;
                // The text's own separator is tested first, so it is never taken for a line end
                // even if its format carries one too.
                if (text[i] == QChar::LineSeparator) {
                    if (meaning.ownLineSeparator)
                        hidden.push_back({at, Hidden::OwnLineSeparator});
                    else if (breakEnds && meaning.lineEnd && shape.breaksInBlocks)
                        hidden.push_back({at, Hidden::LineEndOfBreak, 0, *meaning.lineEnd});
                } else if (meaning.mark && i + 1 < text.size() && text[i].isHighSurrogate() &&
                           text[i + 1].isLowSurrogate() &&
                           QChar::surrogateToUcs4(text[i], text[i + 1]) == standIn && at + 1 < to) {
                    hidden.push_back({at, Hidden::Mark, meaning.mark});
                    ++i;
                }
            }
        }
        // A block's break carries the format the next block starts with.
        const int separator = block.position() + block.length() - 1;
        const QTextBlock next = block.next();
        // The last block has no next one, so the document's closing separator is never reported.
        if (breaksHide && next.isValid() && separator >= from && separator < to) {
            const HiddenFormats::Meaning meaning = formats.at(next.charFormatIndex());
            // One entry at most for each break, added after those of its block's fragments. This
            // keeps the list sorted with no position twice, as render needs.
            if (meaning.insertedBreak)
                hidden.push_back({separator, Hidden::InsertedBreak});
            else if (meaning.blank)
                hidden.push_back({separator, Hidden::Blank, meaning.blank});
            else if (breakEnds && meaning.lineEnd)
                hidden.push_back({separator, Hidden::LineEndOfBreak, 0, *meaning.lineEnd});
        }
    }
    return hidden;
}

// The box's characters from..to as the text holds them: each break as
// "\n", or in a file as its line end (usual unless it carries another).
QString render(const QString &raw, int from, const std::vector<Hidden> &hidden,
               const BoxShape &shape, std::optional<LineEnd> usual)
{
    const QStringView usualEnd = usual ? platform::lineEndText(*usual) : QStringView(u"\n");
    QString out;
    // CR LF writes two characters for one break, so some room is added: 3200 characters reserve
    // 3300. It is only an estimate, and the string still grows when there are more breaks.
    out.reserve(raw.size() + (usual == LineEnd::CrLf ? raw.size() / 32 : 0));
    // Everything before this index is already written or dropped; ordinary runs are copied whole
    // when the next special character is met.
    qsizetype copied = 0;
    size_t next = 0;
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = raw[i];
        // Hidden positions count from the start of the document, raw from the range: with from 10,
        // index 5 matches position 15.
        const bool isHidden = next < hidden.size() && hidden[next].position == from + i;
        if (!isHidden && !isBreak(c, shape))
            continue;
        out.append(QStringView(raw).sliced(copied, i - copied));
        copied = i + 1;
        if (!isHidden) {
            out.append(usualEnd);
            continue;
        }
        // Entries are used strictly in order. One whose position was passed over would block all
        // those after it, so the list must be sorted and lie within raw.
        const Hidden &h = hidden[next++];
        switch (h.kind) {
        case Hidden::Mark:
            out += QChar(char16_t(h.mark));
            ++i;
            copied = i + 1;
            break;
        case Hidden::OwnLineSeparator:
            out += c;
            break;
        case Hidden::LineEndOfBreak:
            out.append(platform::lineEndText(h.lineEnd));
            break;
        case Hidden::Blank:
            out += QChar(char16_t(h.mark));
            break;
        case Hidden::InsertedBreak:
            // Nothing is written, so the two parts of the long line join again.
            break;
        }
    }
    out.append(QStringView(raw).sliced(copied));
    return out;
}

QString rawText(const QTextDocument &document, int from, int to)
{
    // characterCount includes the closing separator, which is not text. For the whole document the
    // raw text is fetched without a selection; both ways give breaks as U+2029.
    if (from == 0 && to == document.characterCount() - 1)
        return document.toRawText();
    // QTextCursor takes only a non-const document; this one just selects and changes nothing.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

bool insertedBreakAt(const QTextDocument &document, const HiddenFormats &formats, int position)
{
    const QTextBlock next = document.findBlock(position).next();
    // The position is a break only if the next block starts right after it. With a block at 0 of
    // length 5, position 4 passes and 3 does not.
    return next.isValid() && next.position() == position + 1 &&
           formats.at(next.charFormatIndex()).insertedBreak;
}

void mergeFormat(QTextCursor &cursor, int position, int length, int property, const QVariant &value)
{
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(property, value);
    // Merged rather than set, so the font, colour and other properties already there remain.
    cursor.mergeCharFormat(format);
}

} // namespace

QTextCharFormat withoutHiddenText(QTextCharFormat format)
{
    // Text inserted beside a hidden character would otherwise inherit its meaning and be read back
    // as something else.
    format.clearProperty(kHiddenMarkProperty);
    format.clearProperty(kLineEndProperty);
    format.clearProperty(kOwnLineSeparatorProperty);
    format.clearProperty(kBlankBreakProperty);
    format.clearProperty(kInsertedBreakProperty);
    return format;
}

void markHiddenText(QTextDocument &document, const ShownText &shown)
{
    // Returning here also spares the undo history, which the steps below would clear.
    if (shown.marks.empty() && shown.lineEnds.empty() && shown.lineSeparators.empty() &&
        shown.blanks.empty() && shown.insertedBreaks.empty())
        return;
    const bool undo = document.isUndoRedoEnabled();
    // Marking is not an edit the user can undo. Qt empties the undo stack when undo is turned off,
    // so this suits text that has just been put into the document.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // One edit block, so the document is laid out once and not after each mark.
    cursor.beginEditBlock();
    for (const ShownText::Mark &mark : shown.marks)
        mergeFormat(cursor, mark.position, 2, kHiddenMarkProperty, int(mark.mark));
    for (const ShownText::LineEndAt &end : shown.lineEnds)
        mergeFormat(cursor, end.position, 1, kLineEndProperty, int(end.lineEnd));
    for (const int position : shown.lineSeparators)
        mergeFormat(cursor, position, 1, kOwnLineSeparatorProperty, true);
    for (const ShownText::Blank &blank : shown.blanks)
        mergeFormat(cursor, blank.position, 1, kBlankBreakProperty, int(blank.blank));
    for (const int position : shown.insertedBreaks)
        mergeFormat(cursor, position, 1, kInsertedBreakProperty, true);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

int DocumentText::textOffset(int boxPosition) const
{
    // Counts the extra units strictly before the position. With from 0 and extra units at 3 and
    // 10, box position 12 gives offset 10, and 3 stays 3.
    const auto before = std::lower_bound(extraUnits.begin(), extraUnits.end(), boxPosition);
    return boxPosition - from - int(before - extraUnits.begin());
}

int DocumentText::boxPosition(int textOffset) const
{
    // The i-th extra unit's offset in the text is its box position less from and i.
    int lo = 0;
    int hi = int(extraUnits.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // These offsets never fall as the index rises, so halving works. With units at 3 and 10
        // the offsets are 3 and 9: text offset 10 passes both and gives 12, while 9 passes one and
        // gives 10. An offset at an inserted break gives the position before the break.
        if (extraUnits[size_t(mid)] - from - mid < textOffset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return from + textOffset + lo;
}

DocumentText documentText(const QTextDocument &document, const BoxShape &shape, int from, int to)
{
    const int end = document.characterCount() - 1;
    // A negative end, or one past the text, means the end of the document. A start beyond the end
    // is pulled back to it and gives an empty text.
    if (to < 0 || to > end)
        to = end;
    from = std::clamp(from, 0, to);
    DocumentText text;
    text.from = from;
    const std::vector<Hidden> hidden =
        findHidden(document, shape, HiddenFormats(document), from, to, false);
    for (const Hidden &h : hidden) {
        // Only these two change the length: a mark is two units in the box for one in the text, an
        // inserted break one for none. The other kinds swap one character for one, so they do not
        // shift offsets.
        if (h.kind == Hidden::Mark || h.kind == Hidden::InsertedBreak)
            text.extraUnits.push_back(h.position);
    }
    text.text = render(rawText(document, from, to), from, hidden, shape, std::nullopt);
    return text;
}

DocumentText documentOffsets(const QTextDocument &document, const BoxShape &shape)
{
    DocumentText text;
    const HiddenFormats formats(document);
    // With neither kind present, box and text positions agree and the list stays empty. The text
    // itself is not built here in any case.
    if (!formats.anyMark && !formats.anyInsertedBreak)
        return text;
    const int end = document.characterCount() - 1;
    for (const Hidden &h : findHidden(document, shape, formats, 0, end, false)) {
        if (h.kind == Hidden::Mark || h.kind == Hidden::InsertedBreak)
            text.extraUnits.push_back(h.position);
    }
    return text;
}

QString documentFileText(const QTextDocument &document, const BoxShape &shape, LineEnd usual)
{
    const int end = document.characterCount() - 1;
    // Line ends are asked for here, unlike above: a break that carries its own is written with
    // that one, and the others get the usual one.
    const std::vector<Hidden> hidden =
        findHidden(document, shape, HiddenFormats(document), 0, end, true);
    return render(document.toRawText(), 0, hidden, shape, usual);
}

namespace {

// Inserts text without marks; a line that grows past kLongRunBlocksOf
// characters gets a break inserted, as it would have had in a loaded text.
void insertPlainText(QTextCursor &cursor, QStringView text, const QTextCharFormat &plain)
{
    // Starts from what the block already holds before the cursor, so typing at the end of a long
    // line counts too.
    qsizetype column = cursor.positionInBlock();
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // insertText turns these into new blocks by itself, so only the count starts over.
        if (c == u'\n' || c == u'\r') {
            column = 0;
            continue;
        }
        // Past the limit the line goes on until a character that allows a break before it. If the
        // first one over does, the line keeps exactly kLongRunBlocksOf characters.
        if (column++ < kLongRunBlocksOf || !mayBreakRunBefore(c))
            continue;
        cursor.insertText(text.sliced(from, i - from).toString(), plain);
        QTextCharFormat inserted = plain;
        // The property goes on the new block's character format, which is where findHidden and
        // insertedBreakAt look for it.
        inserted.setProperty(kInsertedBreakProperty, true);
        cursor.insertBlock(cursor.blockFormat(), inserted);
        from = i;
        // The current character is not inserted yet but will be the first of the new block, so it
        // is counted already.
        column = 1;
    }
    if (from < text.size())
        cursor.insertText(text.sliced(from).toString(), plain);
}

} // namespace

void insertUserText(QTextCursor &cursor, QStringView text, const BoxShape &shape)
{
    // Taken before the selection is removed, so the new text looks like what it replaces, without
    // its hidden meanings.
    const QTextCharFormat plain = withoutHiddenText(cursor.charFormat());
    // The removal and all the pieces inserted become one undo step.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // In such a box U+2028 would read as a line break, so one that is part of the text has to
        // be marked. In other boxes it goes in as plain text.
        const bool own = shape.breaksInBlocks && c == QChar::LineSeparator;
        if (!isTextMark(c) && !own)
            continue;
        if (i > start)
            insertPlainText(cursor, text.sliced(start, i - start), plain);
        QTextCharFormat format = plain;
        if (own) {
            format.setProperty(kOwnLineSeparatorProperty, true);
            cursor.insertText(QString(QChar::LineSeparator), format);
        } else {
            format.setProperty(kHiddenMarkProperty, int(c));
            const char32_t standIn = standInFor(c, shape.standIns);
            cursor.insertText(QString::fromUcs4(&standIn, 1), format);
        }
        start = i + 1;
    }
    if (start < text.size())
        insertPlainText(cursor, text.sliced(start), plain);
    cursor.endEditBlock();
}

bool isInsertedBreak(const QTextDocument &document, int position)
{
    // The format table is built anew on each call, so this is meant for single questions; a loop
    // should use insertedBreakAt with one table.
    const HiddenFormats formats(document);
    return formats.anyInsertedBreak && insertedBreakAt(document, formats, position);
}

bool deleteAcrossInsertedBreak(QTextCursor &cursor, bool forward)
{
    // False leaves the key to the caller, with nothing changed. A selection is deleted as usual,
    // breaks included.
    if (cursor.hasSelection())
        return false;
    const QTextDocument &document = *cursor.document();
    const HiddenFormats formats(document);
    if (!formats.anyInsertedBreak)
        return false;
    const auto insertedAt = [&](int position) {
        return insertedBreakAt(document, formats, position);
    };
    // The side of the breaks away from the cursor.
    int edge = cursor.position();
    if (forward) {
        // Several inserted breaks may follow each other, so all are passed. With a break at 3 and
        // the cursor at 3, edge becomes 4 and the character there is deleted.
        while (insertedAt(edge))
            ++edge;
    } else {
        // Going back from 4 over the same break, edge becomes 3 and the character at 2 is deleted.
        // The test for 0 keeps the lookup inside the document.
        while (edge > 0 && insertedAt(edge - 1))
            --edge;
    }
    if (edge == cursor.position())
        return false;
    // The breaks stay; the character beyond goes as the key takes one.
    QTextCursor beyond(cursor);
    // A copy moves across, so the caller's cursor stays on its own side of the breaks. Deleting a
    // break instead would only join two box lines and leave the text as it was.
    beyond.setPosition(edge);
    if (forward)
        beyond.deleteChar();
    else
        beyond.deletePreviousChar();
    return true;
}

} // namespace markbench
