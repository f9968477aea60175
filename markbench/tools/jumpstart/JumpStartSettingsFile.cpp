// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"

#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"

#include <QStringList>

namespace markbench {

using namespace Qt::StringLiterals;

// Writes Jump Start settings as KEY=value lines and reads them back. The reader works line by
// line, which is why the writer flattens line breaks inside texts. Reading starts from a copy of
// the current settings and overwrites only what the lines supply, so a partial file leaves the
// rest as it was.
QByteArray formatJumpStartSettings(const JumpStartSettings &settings)
{
    const QStringList lines = {
        u"TITLE="_s + singleLine(settings.title),
        u"BGCOLOR="_s + QString::number(settings.background),
        u"TEXT="_s + QString::number(settings.text),
        u"LINK="_s + QString::number(settings.link),
        u"VISITED="_s + QString::number(settings.visited),
        u"ACTIVE="_s + QString::number(settings.active),
        u"BGGRAPHIC="_s + singleLine(settings.image),
        u"HEADER="_s + singleLine(settings.header),
        u"FOOTER="_s + singleLine(settings.footer),
    };
    return platform::encodeText(platform::joinLinesCrLf(lines), platform::TextFormat{});
}

namespace {

// Leaves the colour alone when the value is no colour number.
void readColor(const QString &value, PackedColor &color)
{
    bool ok = false;
    // Parsed into 64 bits so that a number too big for PackedColor, such as 4294967296, reaches
    // the range check whole instead of being cut to 0.
    const qlonglong number = value.toLongLong(&ok, 10);
    if (ok && number >= 0 && number <= kMaxPackedColor)
        color = PackedColor(number);
}

} // namespace

JumpStartSettings parseJumpStartSettings(const QByteArray &bytes, const JumpStartSettings &current)
{
    JumpStartSettings settings = current;
    const QStringList lines = platform::splitLines(platform::decodeText(bytes).text);
    for (const QString &line : lines) {
        // Only the first "=" splits the line, so TITLE=a=b gives the title "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = trimBlanks(line.first(equals)).toUpper();
        const QString value = trimBlanks(line.sliced(equals + 1));
        // An empty text value clears its setting, whereas an empty colour value fails to parse and
        // changes nothing.
        if (key == u"TITLE")
            settings.title = value;
        else if (key == u"BGCOLOR")
            readColor(value, settings.background);
        else if (key == u"TEXT")
            readColor(value, settings.text);
        else if (key == u"LINK")
            readColor(value, settings.link);
        else if (key == u"VISITED")
            readColor(value, settings.visited);
        else if (key == u"ACTIVE")
            readColor(value, settings.active);
        else if (key == u"BGGRAPHIC")
            settings.image = value;
        else if (key == u"HEADER")
            settings.header = value;
        else if (key == u"FOOTER")
            settings.footer = value;
    }
    return settings;
}

} // namespace markbench
