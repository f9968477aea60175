// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace ledgerly {

// The code page a table's text is stored in, by the number Windows gives it
// (437, 1252, 932, 65001 for UTF-8, 28591 for ISO-8859-1, ...). Number 0 is a
// table that declares none: text that is valid UTF-8 reads as UTF-8, other
// text as Windows-1252, and edits are written in Windows-1252.
struct CodePage
{
    int number = 0;
    friend bool operator==(const CodePage &, const CodePage &) = default;

    static const CodePage Undeclared;
    static const CodePage Windows1252;
    static const CodePage Utf8;
};
inline constexpr CodePage CodePage::Undeclared{0};
inline constexpr CodePage CodePage::Windows1252{1252};
inline constexpr CodePage CodePage::Utf8{65001};

// False for a page this system has no converter for; its text then reads as
// Windows-1252 and only plain ASCII can be written in it.
bool canConvert(CodePage codePage);

// The UTF-8 form of every byte, for writers that convert without building strings.
struct Utf8Char
{
    unsigned char length;
    char bytes[3];
};
// The UTF-8 of each byte of text, when each byte of text stands for one
// character (every byte of a one-byte page, plain ASCII in any); nullptr when
// text must go through decodeCodePage().
const std::array<Utf8Char, 256> *codePageUtf8(CodePage codePage, QByteArrayView text);

// Bytes that are no character of the page read as U+FFFD.
QString decodeCodePage(QByteArrayView bytes, CodePage codePage);

struct EncodeResult
{
    QByteArray bytes;
    // The first character the code page has no bytes for; nullopt when all fit.
    std::optional<QChar> unencodable;
};
// Never substitutes: a character the page cannot hold is reported, not written as '?'.
EncodeResult encodeCodePage(QStringView text, CodePage codePage);

} // namespace ledgerly
