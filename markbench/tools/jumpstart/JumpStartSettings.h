// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace markbench {

// A colour as one number: red + 256 * green + 65536 * blue. Settings files
// store this number, the page writes it as RRGGBB.
using PackedColor = std::int32_t;
inline constexpr PackedColor kMaxPackedColor = 0xFFFFFF;

PackedColor packColor(const QColor &color);
QColor unpackColor(PackedColor color);

// Everything the Jump Start dialog asks for; the defaults are what each
// opening starts from.
struct JumpStartSettings
{
    QString title;
    PackedColor background = 0xFFFFFF; // white
    PackedColor text = 0;              // black
    PackedColor link = 255;            // red 255
    PackedColor visited = 192;         // red 192
    PackedColor active = 255;          // red 255
    QString image;
    QString header;
    QString footer;

    bool operator==(const JumpStartSettings &) const = default;
};

// The text without its leading and trailing blanks; other white space (tabs)
// belongs to the value.
QString trimBlanks(const QString &text);
// The text on one line: each line break (CR LF, CR or LF) becomes one blank.
QString singleLine(const QString &text);

} // namespace markbench
