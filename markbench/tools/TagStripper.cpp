#include "markbench/tools/TagStripper.h"

#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <cstring>

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Trims blanks off the line that starts at lineStart and ends at end; returns
// the new end, or lineStart when nothing above 31 is left.
char *trimLine(char *lineStart, char *end)
{
    while (end > lineStart && end[-1] == ' ')
        --end;
    char *first = lineStart;
    while (first < end && *first == ' ')
        ++first;
    const char *kept = first;
    while (kept < end && static_cast<unsigned char>(*kept) <= 31)
        ++kept;
    if (kept == end)
        return lineStart;
    if (first > lineStart) {
        std::memmove(lineStart, first, static_cast<size_t>(end - first));
        end -= first - lineStart;
    }
    return end;
}

} // namespace

QByteArray StripTagBytes(QByteArrayView bytes, bool includeBlankLines)
{
    const char *in = bytes.data();
    const qsizetype n = bytes.size();
    // Each line grows by at most the CR LF put after it, and each line but the
    // last ends in at least one byte, so the output is at most 2n + 2 bytes.
    // Pages not written to are never touched, so the reserve costs no memory.
    QByteArray out(2 * n + 2, Qt::Uninitialized);
    char *o = out.data();
    bool inTag = false;
    qsizetype i = 0;
    while (i < n) {
        char *lineStart = o;
        for (; i < n; ++i) {
            const char c = in[i];
            if (c == '\r' || c == '\n')
                break;
            if (inTag) {
                if (c == '>')
                    inTag = false;
            } else if (c == '<') {
                inTag = true;
            } else {
                *o++ = c;
            }
        }
        if (i < n)
            i += (in[i] == '\r' && i + 1 < n && in[i + 1] == '\n') ? 2 : 1;
        if (!includeBlankLines) {
            o = trimLine(lineStart, o);
            if (o == lineStart)
                continue;
        }
        *o++ = '\r';
        *o++ = '\n';
    }
    out.truncate(o - out.data());
    return out;
}

QString StripTags(const QByteArray &fileBytes, bool includeBlankLines)
{
    QByteArrayView body(fileBytes);
    if (body.startsWith(kBom))
        body = body.sliced(3);
    if (!body.isValidUtf8())
        return platform::decodeWindows1252(StripTagBytes(fileBytes, includeBlankLines));
    // The same decoder settings as for every file: a BOM left after the scan is a
    // character of the text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(StripTagBytes(body, includeBlankLines));
}
