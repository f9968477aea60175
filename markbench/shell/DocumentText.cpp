#include "markbench/shell/DocumentText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace markbench {

namespace {

// What the document's formats, by index, say of the characters they carry.
struct HiddenFormats
{
    std::vector<char32_t> markOf;
    std::vector<std::optional<platform::LineEnd>> lineEndOf;
    bool anyMark = false;
    bool anyLineEnd = false;

    explicit HiddenFormats(const QTextDocument &document)
    {
        const QList<QTextFormat> formats = document.allFormats();
        markOf.resize(formats.size());
        lineEndOf.resize(formats.size());
        for (qsizetype i = 0; i < formats.size(); ++i) {
            const QTextFormat &format = formats[i];
            if (format.hasProperty(kHiddenMarkProperty)) {
                markOf[i] = char32_t(format.intProperty(kHiddenMarkProperty));
                anyMark = true;
            }
            if (format.hasProperty(kLineEndProperty)) {
                lineEndOf[i] = platform::LineEnd(format.intProperty(kLineEndProperty));
                anyLineEnd = true;
            }
        }
    }

    char32_t mark(int index) const
    {
        return index >= 0 && size_t(index) < markOf.size() ? markOf[size_t(index)] : 0;
    }
    std::optional<platform::LineEnd> lineEnd(int index) const
    {
        return index >= 0 && size_t(index) < lineEndOf.size() ? lineEndOf[size_t(index)]
                                                              : std::nullopt;
    }
};

// Box positions in [from, to) of the stand-ins that show marks: a stand-in
// character whose format names the mark it shows.
std::vector<int> findMarks(const QTextDocument &document, const TextMarkStandIns &standIns,
                           const HiddenFormats &formats, int from, int to)
{
    std::vector<int> positions;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const char32_t mark = formats.mark(fragment.charFormatIndex());
            if (!mark)
                continue;
            const char32_t standIn = standInFor(mark, standIns);
            const QString text = fragment.text();
            const int start = fragment.position();
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() &&
                    QChar::surrogateToUcs4(text[i], text[i + 1]) == standIn) {
                    const int at = start + int(i);
                    if (at >= from && at + 1 < to)
                        positions.push_back(at);
                    ++i;
                }
            }
        }
    }
    return positions;
}

// The raw characters from..to with each break as "\n" and each listed
// stand-in as its mark.
QString restore(QString raw, int from, const std::vector<int> &markPositions,
                const TextMarkStandIns &standIns)
{
    raw.replace(QChar::ParagraphSeparator, u'\n');
    if (markPositions.empty())
        return raw;
    QString out;
    out.reserve(raw.size());
    qsizetype copied = 0;
    for (const int position : markPositions) {
        const qsizetype at = position - from;
        out.append(QStringView(raw).sliced(copied, at - copied));
        out += QChar(char16_t(markFor(QChar::surrogateToUcs4(raw[at], raw[at + 1]), standIns)));
        copied = at + 2;
    }
    out.append(QStringView(raw).sliced(copied));
    return out;
}

} // namespace

QTextCharFormat withoutHiddenText(QTextCharFormat format)
{
    format.clearProperty(kHiddenMarkProperty);
    format.clearProperty(kLineEndProperty);
    return format;
}

void markHiddenText(QTextDocument &document, const ShownText &shown)
{
    if (shown.marks.empty() && shown.lineEnds.empty())
        return;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const ShownText::Mark &mark : shown.marks) {
        cursor.setPosition(mark.position);
        cursor.setPosition(mark.position + 2, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(kHiddenMarkProperty, int(mark.mark));
        cursor.mergeCharFormat(format);
    }
    for (const ShownText::LineEndAt &end : shown.lineEnds) {
        cursor.setPosition(end.position);
        cursor.setPosition(end.position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(kLineEndProperty, int(end.lineEnd));
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

int DocumentText::textOffset(int boxPosition) const
{
    const auto before = std::lower_bound(markPositions.begin(), markPositions.end(), boxPosition);
    return boxPosition - from - int(before - markPositions.begin());
}

int DocumentText::boxPosition(int textOffset) const
{
    // The i-th mark's offset in the text is its box position less from and i.
    int lo = 0;
    int hi = int(markPositions.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (markPositions[size_t(mid)] - from - mid < textOffset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return from + textOffset + lo;
}

DocumentText documentText(const QTextDocument &document, const TextMarkStandIns &standIns, int from,
                          int to)
{
    const int end = document.characterCount() - 1;
    if (to < 0 || to > end)
        to = end;
    from = std::clamp(from, 0, to);
    QString raw;
    if (from == 0 && to == end) {
        raw = document.toRawText();
    } else {
        QTextCursor cursor(const_cast<QTextDocument *>(&document));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        raw = cursor.selectedText();
    }
    DocumentText text;
    text.from = from;
    const HiddenFormats formats(document);
    if (formats.anyMark)
        text.markPositions = findMarks(document, standIns, formats, from, to);
    text.text = restore(std::move(raw), from, text.markPositions, standIns);
    return text;
}

QString documentFileText(const QTextDocument &document, const TextMarkStandIns &standIns,
                         platform::LineEnd usual)
{
    const HiddenFormats formats(document);
    if (!formats.anyMark && !formats.anyLineEnd) {
        QString raw = document.toRawText();
        raw.replace(QChar::ParagraphSeparator, platform::lineEndText(usual).toString());
        return raw;
    }
    const QString text = documentText(document, standIns).text;
    // The end of each line is carried by the break that follows it, which is
    // where the next line's character format comes from.
    std::vector<platform::LineEnd> ends;
    ends.reserve(size_t(document.blockCount()));
    for (QTextBlock block = document.firstBlock().next(); block.isValid(); block = block.next())
        ends.push_back(formats.lineEnd(block.charFormatIndex()).value_or(usual));
    QString out;
    out.reserve(text.size() + qsizetype(ends.size()));
    size_t line = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n')
            continue;
        out.append(QStringView(text).sliced(copied, i - copied));
        out.append(platform::lineEndText(line < ends.size() ? ends[line] : usual));
        ++line;
        copied = i + 1;
    }
    out.append(QStringView(text).sliced(copied));
    return out;
}

void insertUserText(QTextCursor &cursor, QStringView text, const TextMarkStandIns &standIns)
{
    const QTextCharFormat plain = withoutHiddenText(cursor.charFormat());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isTextMark(c))
            continue;
        if (i > start)
            cursor.insertText(text.sliced(start, i - start).toString(), plain);
        QTextCharFormat format = plain;
        format.setProperty(kHiddenMarkProperty, int(c));
        const char32_t standIn = standInFor(c, standIns);
        cursor.insertText(QString::fromUcs4(&standIn, 1), format);
        start = i + 1;
    }
    if (start < text.size())
        cursor.insertText(text.sliced(start).toString(), plain);
    cursor.endEditBlock();
}

} // namespace markbench
