#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace ledgerly {

// The 8-bit code pages a dBASE table's language driver byte can name.
enum class CodePage { Windows1252, Dos437, Dos850 };

// Windows-1252 for 0 and for every driver byte we do not know.
CodePage codePageForLanguageDriver(int languageDriver);
int languageDriverOf(CodePage codePage);

// The character of every byte.
const std::array<char16_t, 256> &codePageCharacters(CodePage codePage);

// The UTF-8 form of every byte, for writers that convert without building strings.
struct Utf8Char
{
    unsigned char length;
    char bytes[3];
};
const std::array<Utf8Char, 256> &codePageUtf8(CodePage codePage);

QString decodeCodePage(QByteArrayView bytes, CodePage codePage);

struct EncodeResult
{
    QByteArray bytes;
    // The first character the code page has no byte for; nullopt when all fit.
    std::optional<QChar> unencodable;
};
EncodeResult encodeCodePage(QStringView text, CodePage codePage);

} // namespace ledgerly
