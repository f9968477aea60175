// SPDX-License-Identifier: MIT
#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"

#include <QList>

#include <cstdlib>
#include <cstring>

using namespace markbench;

namespace {

// Settings made from the input: four texts split off at 0xFF bytes (line
// breaks included, as pasted), the five colours from the bytes that follow.
JumpStartSettings settingsFrom(const QByteArray &bytes)
{
    QList<QByteArray> parts = bytes.split('\xFF');
    parts.resize(5);
    JumpStartSettings s;
    s.title = QString::fromUtf8(parts[0]);
    s.image = QString::fromUtf8(parts[1]);
    s.header = QString::fromUtf8(parts[2]);
    s.footer = QString::fromUtf8(parts[3]);
    const QByteArray colours = parts[4].leftJustified(15, '\0');
    PackedColor *targets[] = {&s.background, &s.text, &s.link, &s.visited, &s.active};
    for (int i = 0; i < 5; ++i) {
        std::uint32_t value = 0;
        std::memcpy(&value, colours.constData() + 3 * i, 3);
        *targets[i] = PackedColor(value & kMaxPackedColor);
    }
    return s;
}

} // namespace

// Any bytes load without harm, colours stay in range, and what was loaded
// saves and loads back to the same settings; any settings, line breaks in
// their texts included, save as nine lines and load back as one-line, trimmed
// texts with the same colours.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const JumpStartSettings loaded = parseJumpStartSettings(bytes, JumpStartSettings{});
    for (PackedColor c :
         {loaded.background, loaded.text, loaded.link, loaded.visited, loaded.active}) {
        if (c < 0 || c > kMaxPackedColor)
            std::abort();
    }
    const JumpStartSettings again =
        parseJumpStartSettings(formatJumpStartSettings(loaded), JumpStartSettings{});
    if (!(again == loaded))
        std::abort();

    const JumpStartSettings made = settingsFrom(bytes);
    const QByteArray saved = formatJumpStartSettings(made);
    if (saved.count('\n') != 9 || saved.count('\r') != 9)
        std::abort();
    JumpStartSettings expected = made;
    for (QString *text : {&expected.title, &expected.image, &expected.header, &expected.footer})
        *text = trimBlanks(singleLine(*text));
    if (!(parseJumpStartSettings(saved, JumpStartSettings{}) == expected))
        std::abort();
    return 0;
}
