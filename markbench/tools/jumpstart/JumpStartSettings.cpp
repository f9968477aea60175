// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartSettings.h"

namespace markbench {

// Converts colours to and from one number and tidies text values. Red sits in the lowest byte, so
// unpacking is a matter of shifts and masks; transparency is lost in packing.
PackedColor packColor(const QColor &color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

QColor unpackColor(PackedColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.sliced(start, end - start);
}

QString singleLine(const QString &text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += u' ';
            // The LF of a CR LF pair is skipped, so the pair gives one blank, while LF CR gives
            // two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace markbench
