// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePage.h"

#include "ledgerly/table/CodePageSystem.h"

#include <QHash>

#include <map>
#include <memory>
#include <mutex>

namespace ledgerly {

namespace {

bool isMultiByte(int number)
{
    switch (number) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 65001:
        return true;
    default:
        return false;
    }
}

// What converting one page needs. A one-byte page is turned into a table of
// its 256 characters once, through the system's converter, so reading a
// field is a lookup; other pages go through the converter each time.
struct Page
{
    std::unique_ptr<CodePageSystem> system; // for pages of more than one byte a character
    bool convertible = true;                // false: the system has no converter for it
    bool oneByte = true;
    std::array<char16_t, 256> chars{};
    std::array<Utf8Char, 256> utf8{};
    QHash<char16_t, char> bytes; // the first byte of each character
    std::mutex converting;       // the converter is used by one thread at a time
};

Utf8Char utf8Of(char16_t c)
{
    if (c < 0x80)
        return {1, {char(c), 0, 0}};
    if (c < 0x800)
        return {2, {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}};
    return {3, {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}};
}

std::unique_ptr<Page> makePage(int number)
{
    auto page = std::make_unique<Page>();
    page->system = CodePageSystem::open(number);
    page->oneByte = !isMultiByte(number);
    if (!page->system) {
        // Read as Windows-1252 where the system has no converter; only
        // ASCII is written, since nothing else is known to be right.
        page->convertible = false;
        page->oneByte = true;
        page->system = CodePageSystem::open(1252);
    }
    if (page->oneByte) {
        for (int b = 255; b >= 0; --b) {
            const char byte = char(b);
            const QString c = page->system->decode(QByteArrayView(&byte, 1));
            page->chars[b] = c.size() == 1 ? c[0].unicode() : char16_t(0xFFFD);
            if (page->chars[b] != 0xFFFD && (page->convertible || b < 0x80))
                page->bytes.insert(page->chars[b], byte);
        }
    }
    for (int b = 0; b < 256; ++b)
        page->utf8[b] = utf8Of(page->oneByte ? page->chars[b] : char16_t(b < 0x80 ? b : 0xFFFD));
    return page;
}

// Pages live as long as the program; each thread remembers the last one it
// used, so a table's values are converted without taking the lock.
Page &pageFor(int number)
{
    thread_local int lastNumber = -1;
    thread_local Page *last = nullptr;
    if (number == lastNumber)
        return *last;
    static std::mutex making;
    static std::map<int, std::unique_ptr<Page>> pages;
    const std::lock_guard lock(making);
    std::unique_ptr<Page> &page = pages[number];
    if (!page)
        page = makePage(number);
    lastNumber = number;
    last = page.get();
    return *page;
}

bool isAscii(QByteArrayView text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Undeclared tables: UTF-8 where the text is valid UTF-8 beyond ASCII.
bool readsAsUtf8(QByteArrayView text)
{
    return !isAscii(text) && text.isValidUtf8();
}

int writtenPage(CodePage codePage)
{
    return codePage == CodePage::Undeclared ? 1252 : codePage.number;
}

} // namespace

bool canConvert(CodePage codePage)
{
    return pageFor(writtenPage(codePage)).convertible;
}

const std::array<Utf8Char, 256> *codePageUtf8(CodePage codePage, QByteArrayView text)
{
    if (codePage == CodePage::Undeclared && readsAsUtf8(text))
        return nullptr;
    const Page &page = pageFor(writtenPage(codePage));
    if (page.oneByte || isAscii(text))
        return &page.utf8;
    return nullptr;
}

QString decodeCodePage(QByteArrayView bytes, CodePage codePage)
{
    if (codePage == CodePage::Undeclared && readsAsUtf8(bytes))
        return QString::fromUtf8(bytes);
    Page &page = pageFor(writtenPage(codePage));
    if (!page.oneByte) {
        const std::lock_guard lock(page.converting);
        return page.system->decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.chars[static_cast<unsigned char>(bytes[i])]);
    return text;
}

EncodeResult encodeCodePage(QStringView text, CodePage codePage)
{
    Page &page = pageFor(writtenPage(codePage));
    EncodeResult result;
    if (page.oneByte) {
        result.bytes.reserve(text.size());
        for (QChar c : text) {
            const auto found = page.bytes.constFind(c.unicode());
            if (found == page.bytes.constEnd()) {
                result.unencodable = c;
                return result;
            }
            result.bytes.append(found.value());
        }
        return result;
    }
    const std::lock_guard lock(page.converting);
    std::optional<QByteArray> bytes = page.system->encode(text);
    // What does not read back as it was typed is refused, whatever the
    // converter made of it.
    const QString back = bytes ? page.system->decode(*bytes) : QString();
    if (bytes && back == text) {
        result.bytes = *bytes;
        return result;
    }
    qsizetype i = 0;
    while (i < text.size() && i < back.size() && text[i] == back[i])
        ++i;
    // Without a converted form, find the first character that has none.
    if (!bytes) {
        for (i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            if (!page.system->encode(text.sliced(i, n)))
                break;
            i += n - 1;
        }
    }
    result.unencodable = i < text.size() ? text[i] : QChar(QChar::ReplacementCharacter);
    return result;
}

} // namespace ledgerly
