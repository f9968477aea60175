#include "markbench/shell/HtmlColouring.h"

#include "markbench/shell/HtmlColours.h"

#include <QEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// What a line was last coloured from; a line whose entry state, text or
// colours differ from it is coloured again.
struct ColouredWith : QTextBlockUserData
{
    HtmlScanState entry = HtmlScanState::Text;
    quint32 generation = 0;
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
        edit_.viewport()->update();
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
    // The changed lines lose their colours' record; lines after them are
    // coloured again if their entry state moved.
    const QTextBlock last = document.findBlock(position + added);
    for (; block.isValid(); block = block.next()) {
        if (auto *mark = static_cast<ColouredWith *>(block.userData()))
            mark->generation = 0;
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

void HtmlColouring::colourLine(QTextBlock &block, HtmlScanState entry)
{
    auto *mark = static_cast<ColouredWith *>(block.userData());
    if (mark && mark->entry == entry && mark->generation == generation_)
        return;
    QList<HtmlSpan> spans;
    scanHtmlLine(block.text(), entry, &spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(spans.size());
    for (const HtmlSpan &span : std::as_const(spans))
        ranges.append({span.start, span.length, formats_[int(span.part)]});
    QTextLayout &layout = *block.layout();
    const bool wasPlain = layout.formats().isEmpty();
    if (!mark) {
        mark = new ColouredWith;
        block.setUserData(mark);
    }
    mark->entry = entry;
    mark->generation = generation_;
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
    const qreal height = edit_.viewport()->height();
    qreal covered = 0;
    while (block.isValid() && covered <= height) {
        colourLine(block, entryState(block));
        covered += layout.blockBoundingRect(block).height();
        block = block.next();
    }
    if (block.isValid())
        colourLine(block, entryState(block));
}
