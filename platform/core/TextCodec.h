// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

enum class Encoding { Utf8, Windows1252 };

// How a text's bytes were read, so it can be written back the same way.
struct TextFormat
{
    Encoding encoding = Encoding::Utf8;
    bool bom = false;
    bool operator==(const TextFormat &) const = default;
};

struct DecodedText
{
    QString text;
    TextFormat format;
};

// Valid UTF-8 (a BOM is remembered, not kept in the text) is read as UTF-8;
// anything else as Windows-1252, where every byte has a character.
DecodedText decodeText(const QByteArray &bytes);
// Writes the text back in its format; text that the format cannot hold is
// written as UTF-8 so nothing is lost. encodeText(decodeText(b)) == b.
QByteArray encodeText(const QString &text, const TextFormat &format);

QString decodeWindows1252(const QByteArray &bytes);
// False when some character has no Windows-1252 byte.
bool encodeWindows1252(const QString &text, QByteArray &out);

} // namespace platform
