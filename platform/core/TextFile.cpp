// SPDX-License-Identifier: MIT
#include "platform/core/TextFile.h"

namespace platform {

// Cuts text into lines, joins lines, and converts between line end styles by way of LF. To keep a
// text's style, call detectLineEnd() before normalizeLineEnds(), which erases the evidence;
// applyLineEnd() then expects text with LF ends alone.
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // Steps over the LF of a CR LF, which would otherwise add an empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // "a\n" therefore gives one line, "a\n\nb" three.
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

QString joinLinesCrLf(const QStringList &lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString &line : lines) {
        out += line;
        out += kCrLf;
    }
    return out;
}

LineEnd detectLineEnd(QStringView text)
{
    // A text without any line end also counts as CR LF.
    return text.contains(u'\n') && !text.contains(u'\r') ? LineEnd::Lf : LineEnd::CrLf;
}

QString normalizeLineEnds(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString applyLineEnd(const QString &lfText, LineEnd lineEnd)
{
    if (lineEnd == LineEnd::Lf)
        return lfText;
    QString out = lfText;
    // A CR LF already in the text would become CR CR LF here.
    out.replace(u'\n', lineEndText(lineEnd).toString());
    return out;
}

QStringView lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf:
        return u"\n";
    case LineEnd::Cr:
        return u"\r";
    case LineEnd::CrLf:
        break;
    }
    // The views point at literals, so they stay valid after the return.
    return kCrLf;
}

} // namespace platform
