#include "markbench/tools/jumpstart/JumpStartSettings.h"

namespace markbench {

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

} // namespace markbench
