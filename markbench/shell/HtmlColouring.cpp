#include "markbench/shell/HtmlColouring.h"

#include "markbench/shell/HtmlColours.h"

#include <QEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace markbench {

namespace {

// At most this many changed lines are coloured during the change itself.
constexpr int kEagerLines = 200;
// A line longer than this is coloured only around the part on screen, so a
// page written as one line costs no more to edit than the screen it shows.
constexpr int kLongLine = 4096;
constexpr int kLongLineMargin = 8192;

// What a line was last coloured from; a line whose entry state, text or
// colours differ from it, or whose part on screen lies outside the coloured
// part, is coloured again.
struct ColouredWith : QTextBlockUserData
{
    HtmlScanState entry = HtmlScanState::Text;
    quint32 generation = 0;
    int from = 0;
    int to = 0;
};

} // namespace

HtmlColouring::HtmlColouring(QPlainTextEdit &edit)
    : QObject(&edit), edit_(edit), viewport_(edit.viewport())
{
    takePalette();
    connect(edit.document(), &QTextDocument::contentsChange, this, &HtmlColouring::textChanged);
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
    }
    return QObject::eventFilter(watched, event);
}

void HtmlColouring::textChanged(int position, int, int added)
{
    if (colouring_)
        return;
    QTextDocument &document = *edit_.document();
    QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return;
    knownLines_ = std::min(knownLines_, block.blockNumber() + 1);
    // Changed lines that were coloured (those on screen, as a rule) are
    // coloured again now, before the box lays them out anew, so each is laid
    // out once; the rest lose their record and are coloured when shown. Lines
    // after them are coloured again if their entry state moved.
    int eager = kEagerLines;
    const QTextBlock last = document.findBlock(position + added);
    for (; block.isValid(); block = block.next()) {
        if (auto *mark = static_cast<ColouredWith *>(block.userData())) {
            mark->generation = 0;
            if (eager-- > 0) {
                const int at = std::clamp(position - block.position(), 0, block.length() - 1);
                colourLine(block, entryState(block), at, at);
            }
        }
        if (block == last)
            break;
    }
}

HtmlScanState HtmlColouring::entryState(const QTextBlock &block)
{
    const int number = block.blockNumber();
    if (number == 0)
        return HtmlScanState::Text;
    if (number < knownLines_)
        return HtmlScanState(block.userState());
    QTextBlock line = edit_.document()->findBlockByNumber(knownLines_ - 1);
    HtmlScanState state =
        line.blockNumber() == 0 ? HtmlScanState::Text : HtmlScanState(line.userState());
    while (line.blockNumber() < number) {
        state = scanHtmlLine(line.text(), state, nullptr);
        line = line.next();
        line.setUserState(int(state));
    }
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
    if (mark && mark->entry == entry && mark->generation == generation_ && mark->from <= needFrom &&
        needTo <= mark->to)
        return;
    const int from = longLine ? std::max(0, needFrom - kLongLineMargin) : 0;
    const int to = longLine ? std::min(length, needTo + kLongLineMargin) : length;
    QList<HtmlSpan> spans;
    scanHtmlLine(block.text(), entry, &spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    for (const HtmlSpan &span : std::as_const(spans)) {
        if (span.start + span.length > from && span.start < to)
            ranges.append({span.start, span.length, formats_[int(span.part)]});
    }
    QTextLayout &layout = *block.layout();
    const bool wasPlain = layout.formats().isEmpty();
    if (!mark) {
        mark = new ColouredWith;
        block.setUserData(mark);
    }
    mark->entry = entry;
    mark->generation = generation_;
    mark->from = from;
    mark->to = to;
    if (wasPlain && ranges.isEmpty())
        return;
    layout.setFormats(ranges);
    colouring_ = true;
    edit_.document()->markContentsDirty(block.position(), block.length());
    colouring_ = false;
}

void HtmlColouring::colourVisibleLines()
{
    QTextBlock block = edit_.cursorForPosition(QPoint(0, 0)).block();
    if (!block.isValid())
        return;
    const QAbstractTextDocumentLayout &layout = *edit_.document()->documentLayout();
    // The first line may start above the top; one line more covers the bottom.
    const qreal height = viewport_->height();
    const int shownFrom = edit_.cursorForPosition(QPoint(0, 0)).position();
    const int shownTo =
        edit_.cursorForPosition(QPoint(viewport_->width(), viewport_->height())).position();
    const auto colourShown = [&](QTextBlock &line) {
        const int start = line.position();
        colourLine(line, entryState(line), std::max(0, shownFrom - start),
                   std::clamp(shownTo - start, 0, line.length() - 1));
    };
    qreal covered = 0;
    while (block.isValid() && covered <= height) {
        colourShown(block);
        covered += layout.blockBoundingRect(block).height();
        block = block.next();
    }
    if (block.isValid())
        colourShown(block);
}

} // namespace markbench
