// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QStringView>

namespace markbench {

// The parts of an HTML text that are coloured.
enum class HtmlPart : quint8 { Tag, AttributeName, AttributeValue, Comment, Entity };
inline constexpr int HtmlPartCount = 5;

struct HtmlSpan
{
    int start;
    int length;
    HtmlPart part;

    friend bool operator==(const HtmlSpan &, const HtmlSpan &) = default;
};

// Where a line begins: in running text, inside a tag (after its name, where an
// attribute may come, or after an attribute's "="), inside a quoted attribute
// value, or inside a comment. Tags, values and comments may span lines.
enum class HtmlScanState : int { Text, Tag, AfterEquals, DoubleQuoted, SingleQuoted, Comment };

// Scans one line that begins in the given state and returns the state the next
// line begins in. With spans, the coloured parts of the line are appended in
// order; without, only the state is worked out.
HtmlScanState scanHtmlLine(QStringView line, HtmlScanState state, QList<HtmlSpan> *spans);

} // namespace markbench
