// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace ledgerly {

// The system's converter between one code page and text: iconv here,
// MultiByteToWideChar / WideCharToMultiByte on Windows. Not for use from two
// threads at once.
class CodePageSystem
{
public:
    // nullptr when the system cannot convert the page (a Windows code page number).
    static std::unique_ptr<CodePageSystem> open(int codePage);
    virtual ~CodePageSystem() = default;

    // Each byte that starts no character of the page gives one U+FFFD.
    virtual QString decode(QByteArrayView bytes) = 0;
    // nullopt when some character has no bytes in the page; the system's
    // substitutes (such as '?') are never used.
    virtual std::optional<QByteArray> encode(QStringView text) = 0;
};

} // namespace ledgerly
