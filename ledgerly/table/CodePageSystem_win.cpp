// SPDX-License-Identifier: MIT
// The Windows side of CodePageSystem.h: the code page numbers tables use are
// Windows' own, so MultiByteToWideChar and WideCharToMultiByte take them as
// they are.
#include "ledgerly/table/CodePageSystem.h"

#include <windows.h>

#include <algorithm>

namespace ledgerly {

namespace {

// Code pages whose converters take no flags (MB_ERR_INVALID_CHARS,
// WC_NO_BEST_FIT_CHARS or a default character): the stateful and UTF ones.
bool takesNoFlags(UINT codePage)
{
    return codePage == 50220 || codePage == 50221 || codePage == 50222 || codePage == 50225 ||
           codePage == 50227 || codePage == 50229 || codePage == 52936 || codePage == 54936 ||
           (codePage >= 57002 && codePage <= 57011) || codePage == 65000 || codePage == 42;
}

class WindowsCodePage final : public CodePageSystem
{
public:
    WindowsCodePage(UINT codePage, qsizetype maxCharSize)
        : codePage_(codePage), maxCharSize_(maxCharSize)
    {
    }

    QString decode(QByteArrayView bytes) override
    {
        QString text;
        text.reserve(bytes.size());
        if (isValid(bytes)) {
            append(bytes, text);
            return text;
        }
        // Character by character: the shortest run of bytes the page takes
        // is the next character (no character of these pages starts
        // another); a byte that starts none gives one stand-in.
        qsizetype at = 0;
        while (at < bytes.size()) {
            const qsizetype left = bytes.size() - at;
            qsizetype length = 1;
            while (length <= std::min<qsizetype>(left, maxCharSize_) &&
                   !isValid(bytes.sliced(at, length)))
                ++length;
            if (length > std::min<qsizetype>(left, maxCharSize_)) {
                text.append(QChar::ReplacementCharacter);
                ++at;
                continue;
            }
            append(bytes.sliced(at, length), text);
            at += length;
        }
        return text;
    }

    std::optional<QByteArray> encode(QStringView text) override
    {
        if (text.isEmpty())
            return QByteArray();
        const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
        const bool utf8 = codePage_ == CP_UTF8;
        const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        // UTF-8 refuses lone surrogates by its flag and takes no default.
        BOOL *defaulted = utf8 ? nullptr : &usedDefault;
        const int size = WideCharToMultiByte(codePage_, flags, wide, int(text.size()), nullptr, 0,
                                             nullptr, defaulted);
        if (size <= 0 || usedDefault)
            return std::nullopt;
        QByteArray bytes(size, '\0');
        if (WideCharToMultiByte(codePage_, flags, wide, int(text.size()), bytes.data(), size,
                                nullptr, defaulted) != size ||
            usedDefault)
            return std::nullopt;
        return bytes;
    }

private:
    // Characters of bytes, all of them valid, appended to text.
    void append(QByteArrayView bytes, QString &text) const
    {
        if (bytes.isEmpty())
            return;
        const int size =
            MultiByteToWideChar(codePage_, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        const qsizetype start = text.size();
        text.resize(start + size);
        MultiByteToWideChar(codePage_, 0, bytes.data(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data() + start), size);
    }

    bool isValid(QByteArrayView bytes) const
    {
        return MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                   nullptr, 0) > 0;
    }

    UINT codePage_;
    qsizetype maxCharSize_;
};

} // namespace

std::unique_ptr<CodePageSystem> CodePageSystem::open(int codePage)
{
    CPINFO info{};
    if (codePage <= 0 || takesNoFlags(UINT(codePage)) || !IsValidCodePage(UINT(codePage)) ||
        !GetCPInfo(UINT(codePage), &info))
        return nullptr;
    return std::make_unique<WindowsCodePage>(UINT(codePage), qsizetype(info.MaxCharSize));
}

} // namespace ledgerly
