// SPDX-License-Identifier: MIT
#include "markbench/shell/HtmlColouring.h"

#include "markbench/shell/HtmlColours.h"

#include <QEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace markbench {

namespace {

// At most this many changed lines are coloured during the change itself.
constexpr int kEagerLines = 200;
// At most this many lines after a change have their entry state worked out
// during the change; it takes so many only when the change opened or closed a
// comment or quote that runs on.
constexpr int kEagerStateLines = 2000;
// A line longer than this is coloured only around the part on screen, so a
// page written as one line costs no more to edit than the screen it shows.
constexpr int kLongLine = 4096;
constexpr int kLongLineMargin = 1024;

// What a line was last coloured from; a line whose entry state, text or
// colours differ from it, or whose part on screen lies outside the coloured
// part, is coloured again.
struct ColouredWith : QTextBlockUserData
{
    HtmlScanState entry = HtmlScanState::Text;
    quint32 generation = 0;
    int from = 0;
    int to = 0;
    // The part a long line last had to be coloured for (the part on screen).
    int neededFrom = 0;
    int neededTo = 0;
};

} // namespace

// The box's layout of lines. A line is coloured just before it is first laid
// out, and giving a line its colours lays nothing out by itself: colours
// leave the line's height as it is, and whoever needs the line lays it out
// then, once.
class HtmlColouring::LineLayout : public QPlainTextDocumentLayout
{
public:
    LineLayout(QTextDocument &document, HtmlColouring &colouring)
        : QPlainTextDocumentLayout(&document), colouring_(&colouring)
    {
    }

    // Has the line painted again, laid out anew.
    void repaintLine(const QTextBlock &block) { emit updateBlock(block); }

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (colouring_ && block.isValid() && block.layout()->lineCount() == 0)
            colouring_->colourBeforeLayout(block);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        if (!colouring_ || !colouring_->colouring_)
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
    }

private:
    QPointer<HtmlColouring> colouring_;
};

HtmlColouring::HtmlColouring(QPlainTextEdit &edit)
    : QObject(&edit), edit_(edit), viewport_(edit.viewport())
{
    // The box takes the new layout only through setDocument, which keeps the
    // document, its text, caret and undo history.
    QTextDocument &document = *edit.document();
    const int cursorWidth = edit.cursorWidth();
    lineLayout_ = new LineLayout(document, *this);
    document.setDocumentLayout(lineLayout_);
    edit.setDocument(&document);
    edit.setCursorWidth(cursorWidth);
    takePalette();
    connect(edit.document(), &QTextDocument::contentsChange, this, &HtmlColouring::textChanged);
    blockCount_ = edit.document()->blockCount();
    edit.installEventFilter(this);
    viewport_->installEventFilter(this);
}

void HtmlColouring::takePalette()
{
    const std::array<QColor, HtmlPartCount> colours = htmlColours(edit_.palette());
    for (int part = 0; part < HtmlPartCount; ++part)
        formats_[part].setForeground(colours[part]);
    ++generation_;
}

bool HtmlColouring::eventFilter(QObject *watched, QEvent *event)
{
    // The type comes first: the box sends events while it is being destroyed.
    if (event->type() == QEvent::Paint && watched == viewport_) {
        colourVisibleLines();
    } else if (event->type() == QEvent::PaletteChange && watched == &edit_) {
        takePalette();
        viewport_->update();
    } else if (event->type() == QEvent::FontChange && watched == &edit_) {
        // Kept glyphs are those of the old font.
        dropGlyphs(0, -1);
    }
    return QObject::eventFilter(watched, event);
}

void HtmlColouring::textChanged(int position, int removed, int added)
{
    if (colouring_)
        return;
    QTextDocument &document = *edit_.document();
    QTextBlock block = document.findBlock(position);
    if (!block.isValid()) {
        blockCount_ = document.blockCount();
        knownLines_ = 1;
        return;
    }
    const QTextBlock last = document.findBlock(position + added);
    const int linesAdded = document.blockCount() - blockCount_;
    if (linesAdded != 0) {
        const int number = block.blockNumber();
        for (int &line : glyphLines_) {
            if (line > number)
                line += linesAdded;
        }
    }
    updateEntryStates(block, last);
    const QScopedValueRollback inChange(inChange_, true);
    // Changed lines that were coloured (those on screen, as a rule) are
    // coloured again now, before the box lays them out anew, so each is laid
    // out once; the rest lose their record and are coloured when shown. Lines
    // after them are coloured again if their entry state moved.
    int eager = kEagerLines;
    for (; block.isValid(); block = block.next()) {
        if (auto *mark = static_cast<ColouredWith *>(block.userData())) {
            mark->generation = 0;
            if (eager-- > 0) {
                // A long line is coloured again for the part that was on
                // screen, moved with the text, so painting finds it done.
                const int length = block.length() - 1;
                const int at = std::clamp(position - block.position(), 0, length);
                const auto moved = [&](int offset) {
                    return std::clamp(offset > at ? offset + added - removed : offset, 0, length);
                };
                colourLine(block, entryState(block), std::min(at, moved(mark->neededFrom)),
                           std::max(at, moved(mark->neededTo)));
            }
        }
        if (block == last)
            break;
    }
}

void HtmlColouring::updateEntryStates(const QTextBlock &first, const QTextBlock &last)
{
    QTextDocument &document = *edit_.document();
    // Lines after the change that were known are known still, moved by the
    // lines the change added or removed.
    const int knownAfter = knownLines_ + document.blockCount() - blockCount_;
    blockCount_ = document.blockCount();
    // The changed line's own record may be that of a line the change joined
    // to it, so its state is worked out again from the line before.
    const QTextBlock start = first.previous().isValid() ? first.previous() : first;
    const int number = start.blockNumber();
    if (number >= knownLines_)
        return;
    const HtmlScanState entry =
        number == 0 ? HtmlScanState::Text : HtmlScanState(start.userState());
    QTextBlock next = last.next();
    HtmlScanState state = scanLines(start, entry, next);
    // The lines after the change keep their states unless the change moved the
    // state they begin in; then they are worked out until one keeps its state.
    // Past the known lines, or after many, the rest are left to be worked out
    // when they are needed.
    int lineNumber = last.blockNumber() + 1;
    for (int budget = kEagerStateLines; next.isValid(); --budget) {
        const bool known = lineNumber < knownAfter;
        if (known && HtmlScanState(next.userState()) == state) {
            knownLines_ = knownAfter;
            return;
        }
        next.setUserState(int(state));
        if (!known || budget == 0) {
            knownLines_ = lineNumber + 1;
            return;
        }
        state = scanHtmlLine(next.text(), state, nullptr);
        next = next.next();
        ++lineNumber;
    }
    knownLines_ = blockCount_;
}

HtmlScanState HtmlColouring::scanLines(const QTextBlock &from, HtmlScanState entry,
                                       const QTextBlock &to)
{
    // The lines' text at once: one copy instead of one a line.
    QTextCursor range(edit_.document());
    range.setPosition(from.position());
    if (to.isValid())
        range.setPosition(to.position() - 1, QTextCursor::KeepAnchor);
    else
        range.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    const QStringView lines(text);
    HtmlScanState state = entry;
    QTextBlock block = from;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = lines.indexOf(QChar::ParagraphSeparator, start);
        state = scanHtmlLine(lines.sliced(start, (end < 0 ? lines.size() : end) - start), state,
                             nullptr);
        block = block.next();
        if (!block.isValid() || block == to || end < 0)
            return state;
        block.setUserState(int(state));
        start = end + 1;
    }
}

HtmlScanState HtmlColouring::entryState(QTextBlock &block)
{
    const int number = block.blockNumber();
    if (number == 0)
        return HtmlScanState::Text;
    if (number < knownLines_)
        return HtmlScanState(block.userState());
    const QTextBlock line = edit_.document()->findBlockByNumber(knownLines_ - 1);
    const HtmlScanState from =
        line.blockNumber() == 0 ? HtmlScanState::Text : HtmlScanState(line.userState());
    const HtmlScanState state = scanLines(line, from, block);
    block.setUserState(int(state));
    knownLines_ = number + 1;
    return state;
}

void HtmlColouring::colourLine(QTextBlock &block, HtmlScanState entry, int needFrom, int needTo)
{
    const int length = block.length() - 1;
    const bool longLine = length > kLongLine;
    if (!longLine) {
        needFrom = 0;
        needTo = length;
    }
    auto *mark = static_cast<ColouredWith *>(block.userData());
    if (mark) {
        mark->neededFrom = needFrom;
        mark->neededTo = needTo;
    }
    if (mark && mark->entry == entry && mark->generation == generation_ && mark->from <= needFrom &&
        needTo <= mark->to)
        return;
    const int from = longLine ? std::max(0, needFrom - kLongLineMargin) : 0;
    const int to = longLine ? std::min(length, needTo + kLongLineMargin) : length;
    QList<HtmlSpan> spans;
    scanHtmlLine(block.text(), entry, &spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    // Each range costs the layout a format of its own: parts that meet and
    // look the same ("<B" and ">") are given as one.
    HtmlPart lastPart = HtmlPart::Tag;
    for (const HtmlSpan &span : std::as_const(spans)) {
        if (span.start + span.length <= from || span.start >= to)
            continue;
        if (!ranges.isEmpty() && lastPart == span.part &&
            ranges.last().start + ranges.last().length == span.start) {
            ranges.last().length += span.length;
            continue;
        }
        ranges.append({span.start, span.length, formats_[int(span.part)]});
        lastPart = span.part;
    }
    QTextLayout &layout = *block.layout();
    const bool wasPlain = layout.formats().isEmpty();
    if (!mark) {
        mark = new ColouredWith;
        mark->neededFrom = needFrom;
        mark->neededTo = needTo;
        block.setUserData(mark);
    }
    mark->entry = entry;
    mark->generation = generation_;
    mark->from = from;
    mark->to = to;
    if (wasPlain && ranges.isEmpty())
        return;
    const bool laidOut = layout.lineCount() > 0;
    layout.setFormats(ranges);
    // The document is told, so that it does not report the line as changed
    // with the next edit; the line layout lays nothing out for it.
    colouring_ = true;
    edit_.document()->markContentsDirty(block.position(), block.length());
    colouring_ = false;
    // A line on screen is painted again; during an edit the box does that.
    if (laidOut && !inChange_ && lineLayout_)
        lineLayout_->repaintLine(block);
}

void HtmlColouring::colourBeforeLayout(const QTextBlock &block)
{
    // A long line is coloured only around the part on screen, which painting
    // knows.
    if (colouring_ || block.length() - 1 > kLongLine)
        return;
    const int number = block.blockNumber();
    if (number >= knownLines_)
        return;
    // The box also lays out lines it does not show: to size its scroll bar
    // it measures the last screen, and after a jump it measures its way from
    // the old top towards the caret. Those stay plain until they are painted;
    // lines within a screen of the caret, in lines and in characters (a
    // screen holds at most so many), are coloured before they are laid out.
    const QTextCursor caret = edit_.textCursor();
    const int screen = screenLines();
    const int screenChars =
        screen * (viewport_->width() / std::max(1, edit_.fontMetrics().averageCharWidth()) + 1);
    const int start = block.position();
    const int gap = caret.position() < start
                        ? start - caret.position()
                        : std::max(0, caret.position() - (start + block.length()));
    if (std::abs(number - caret.blockNumber()) > screen || gap > screenChars)
        return;
    QTextBlock line = block;
    colourLine(line, entryState(line), 0, line.length() - 1);
    keepGlyphs(line);
}

int HtmlColouring::screenLines() const
{
    return viewport_->height() / std::max(1, edit_.fontMetrics().lineSpacing()) + 1;
}

void HtmlColouring::keepGlyphs(QTextBlock &block)
{
    QTextLayout &layout = *block.layout();
    if (layout.cacheEnabled() || block.length() - 1 > kLongLine)
        return;
    layout.setCacheEnabled(true);
    glyphLines_.append(block.blockNumber());
}

void HtmlColouring::dropGlyphs(int from, int to)
{
    QTextDocument &document = *edit_.document();
    qsizetype kept = 0;
    for (const int number : std::as_const(glyphLines_)) {
        if (number >= from && number <= to) {
            glyphLines_[kept++] = number;
            continue;
        }
        QTextBlock block = document.findBlockByNumber(number);
        if (!block.isValid() || !block.layout()->cacheEnabled())
            continue;
        QTextLayout &layout = *block.layout();
        layout.setCacheEnabled(false);
        // Only setting the formats lets the layout free its glyphs; the line
        // is laid out again if it is needed.
        layout.setFormats(layout.formats());
        colouring_ = true;
        document.markContentsDirty(block.position(), block.length());
        colouring_ = false;
    }
    glyphLines_.resize(kept);
}

void HtmlColouring::colourVisibleLines()
{
    const QTextCursor top = edit_.cursorForPosition(QPoint(0, 0));
    QTextBlock block = top.block();
    if (!block.isValid())
        return;
    const QAbstractTextDocumentLayout &layout = *edit_.document()->documentLayout();
    // The first line may start above the top; one line more covers the bottom.
    const qreal height = viewport_->height();
    const int shownFrom = top.position();
    const int shownTo =
        edit_.cursorForPosition(QPoint(viewport_->width(), viewport_->height())).position();
    const auto colourShown = [&](QTextBlock &line) {
        const int start = line.position();
        colourLine(line, entryState(line), std::max(0, shownFrom - start),
                   std::clamp(shownTo - start, 0, line.length() - 1));
        keepGlyphs(line);
    };
    const int first = block.blockNumber();
    int shown = 0;
    qreal covered = 0;
    while (block.isValid() && covered <= height) {
        colourShown(block);
        covered += layout.blockBoundingRect(block).height();
        block = block.next();
        ++shown;
    }
    if (block.isValid())
        colourShown(block);
    // Lines a screen away keep their glyphs for scrolling back.
    const int screen = screenLines();
    dropGlyphs(first - screen, first + shown + screen);
}

} // namespace markbench
