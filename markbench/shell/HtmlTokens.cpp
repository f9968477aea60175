// SPDX-License-Identifier: MIT
#include "markbench/shell/HtmlTokens.h"

namespace markbench {

namespace {

// Splits HTML into coloured parts one line at a time, carrying the state at the end of a line into
// the next. scanHtmlLine sets up a LineScanner, whose run alternates between skipping plain text
// and taking one step of the state machine until the cursor i_ reaches the end. Steps move the
// cursor first and then mark what it passed over. Without a span list only the state is worked
// out, which is cheaper. Lines depend on the state before them, so they have to be scanned in
// order.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// An entity reference at i ("&amp;", "&#233;", "&#xE9;"): its length, or 0.
int entityLength(QStringView line, qsizetype i)
{
    // Longer names than this are text with an ampersand in it.
    constexpr qsizetype kLongest = 32;
    const qsizetype n = line.size();
    qsizetype j = i + 1;
    if (j < n && line[j] == u'#') {
        ++j;
        const bool hex = j < n && (line[j] == u'x' || line[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digits = j;
        while (j < n && j - i < kLongest &&
               (hex ? isxdigit(line[j].unicode()) && line[j].unicode() < 128
                    : line[j] >= u'0' && line[j] <= u'9'))
            ++j;
        // "&#;" and "&#x;" have no digits and stay text.
        if (j == digits)
            return 0;
    } else {
        const qsizetype name = j;
        // The limit counts the ampersand, so a name has at most 31 characters; a longer one stops
        // before its semicolon and gives 0.
        while (j < n && j - i < kLongest && line[j].unicode() < 128 && line[j].isLetterOrNumber())
            ++j;
        if (j == name)
            return 0;
    }
    // The length takes in both the ampersand and the semicolon: "&amp;" gives 5.
    return j < n && line[j] == u';' ? int(j - i + 1) : 0;
}

class LineScanner
{
public:
    LineScanner(QStringView line, QList<HtmlSpan> *spans) : line_(line), spans_(spans) {}

    // Each step moves the cursor or changes to a state that will move it, which is what ends the
    // loop. An empty line returns its entry state unchanged, so a comment or quote runs on across
    // it.
    HtmlScanState run(HtmlScanState state)
    {
        while (i_ < line_.size()) {
            if (state == HtmlScanState::Text && !skipText())
                break;
            state = step(state);
        }
        return state;
    }

private:
    // Moves over running text to the next character that may begin a part:
    // a "<", or an "&" when the parts are wanted (entities leave the state as
    // it is). False at the end of the line.
    bool skipText()
    {
        const qsizetype n = line_.size();
        if (!spans_) {
            const qsizetype open = line_.indexOf(u'<', i_);
            i_ = open < 0 ? n : open;
        } else {
            const char16_t *text = line_.utf16();
            while (i_ < n && text[i_] != u'<' && text[i_] != u'&')
                ++i_;
        }
        return i_ < n;
    }

    // Marks from start up to the cursor, so the cursor has to be moved past the part before the
    // call.
    void mark(qsizetype start, HtmlPart part)
    {
        if (spans_ && i_ > start)
            spans_->append({int(start), int(i_ - start), part});
    }

    // Runs from start to the end of the quoted value whose closing quote is given.
    HtmlScanState quoted(qsizetype start, QChar quote, HtmlScanState inside)
    {
        // The cursor must already be past the opening quote, or that quote would be found as the
        // closing one.
        const qsizetype end = line_.indexOf(quote, i_);
        i_ = end < 0 ? line_.size() : end + 1;
        mark(start, HtmlPart::AttributeValue);
        return end < 0 ? inside : HtmlScanState::Tag;
    }

    HtmlScanState step(HtmlScanState state)
    {
        const QChar c = line_[i_];
        const qsizetype start = i_;
        switch (state) {
        case HtmlScanState::Text:
            if (c == u'<') {
                if (line_.sliced(i_).startsWith(u"<!--")) {
                    i_ += 4;
                    return comment(start);
                }
                const QChar next = i_ + 1 < line_.size() ? line_[i_ + 1] : QChar();
                // A "<" followed by anything else, as in "a < b", is plain text.
                if (next.isLetter() || next == u'/' || next == u'!' || next == u'?') {
                    i_ += 2;
                    while (i_ < line_.size() && (isNameChar(line_[i_]) || line_[i_] == u'?'))
                        ++i_;
                    // Only "<div" or "</div" is marked here; the closing bracket gets its own span
                    // in the Tag state, after the attributes.
                    mark(start, HtmlPart::Tag);
                    return HtmlScanState::Tag;
                }
            } else if (c == u'&') {
                // An ampersand that starts no entity falls through and is passed over as text.
                if (const int length = entityLength(line_, i_)) {
                    i_ += length;
                    mark(start, HtmlPart::Entity);
                    return state;
                }
            }
            ++i_;
            return state;
        case HtmlScanState::Tag:
            if (c == u'>' || (c == u'/' && line_.sliced(i_).startsWith(u"/>"))) {
                i_ += c == u'>' ? 1 : 2;
                mark(start, HtmlPart::Tag);
                return HtmlScanState::Text;
            }
            if (c == u'=') {
                ++i_;
                return HtmlScanState::AfterEquals;
            }
            if (isBlank(c) || c == u'/') {
                ++i_;
                return state;
            }
            // Stopping at "/>" lets "checked/>" give the name "checked" and then the tag's end,
            // while a slash elsewhere stays in the name.
            while (i_ < line_.size() && !isBlank(line_[i_]) && line_[i_] != u'=' &&
                   line_[i_] != u'>' && !line_.sliced(i_).startsWith(u"/>"))
                ++i_;
            mark(start, HtmlPart::AttributeName);
            return state;
        case HtmlScanState::AfterEquals:
            if (isBlank(c)) {
                ++i_;
                return state;
            }
            // The bracket is left for the Tag state to take, so "<a href=>" still closes the tag.
            if (c == u'>')
                return HtmlScanState::Tag;
            if (c == u'"' || c == u'\'') {
                ++i_;
                return quoted(start, c,
                              c == u'"' ? HtmlScanState::DoubleQuoted
                                        : HtmlScanState::SingleQuoted);
            }
            // A slash does not end an unquoted value: in "<a href=/x/>" the value is "/x/".
            while (i_ < line_.size() && !isBlank(line_[i_]) && line_[i_] != u'>')
                ++i_;
            mark(start, HtmlPart::AttributeValue);
            return HtmlScanState::Tag;
        // Reached only at the start of a line that begins inside a quote, since quoted either
        // closes the value or uses up the line.
        case HtmlScanState::DoubleQuoted:
            return quoted(start, u'"', state);
        case HtmlScanState::SingleQuoted:
            return quoted(start, u'\'', state);
        case HtmlScanState::Comment:
            return comment(start);
        }
        ++i_;
        return state;
    }

    HtmlScanState comment(qsizetype start)
    {
        // On a continued comment the search begins at the line's start, and after the end mark the
        // rest of the line is scanned as text.
        const qsizetype end = line_.indexOf(u"-->", i_);
        i_ = end < 0 ? line_.size() : end + 3;
        mark(start, HtmlPart::Comment);
        return end < 0 ? HtmlScanState::Comment : HtmlScanState::Text;
    }

    QStringView line_;
    QList<HtmlSpan> *spans_;
    qsizetype i_ = 0;
};

} // namespace

// The state passed in is the one the line begins in, and the result is the one the next line
// begins in. A line ending in title="x returns DoubleQuoted, and a next line of y"> then marks y"
// as value and > as tag.
HtmlScanState scanHtmlLine(QStringView line, HtmlScanState state, QList<HtmlSpan> *spans)
{
    return LineScanner(line, spans).run(state);
}

} // namespace markbench
