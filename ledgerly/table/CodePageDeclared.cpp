// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePageDeclared.h"

#include <QString>

namespace ledgerly {

namespace {

struct LanguageDriver
{
    unsigned char byte;
    short codePage;
};

// The language drivers dBASE and FoxPro write.
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},   // US MS-DOS
    {0x02, 850},   // international MS-DOS
    {0x03, 1252},  // Windows ANSI
    {0x04, 10000}, // standard Macintosh
    {0x08, 865},   // Danish OEM
    {0x09, 437},   // Dutch OEM
    {0x0A, 850},   // Dutch OEM (secondary)
    {0x0B, 437},   // Finnish OEM
    {0x0D, 437},   // French OEM
    {0x0E, 850},   // French OEM (secondary)
    {0x0F, 437},   // German OEM
    {0x10, 850},   // German OEM (secondary)
    {0x11, 437},   // Italian OEM
    {0x12, 850},   // Italian OEM (secondary)
    {0x13, 932},   // Japanese Shift-JIS
    {0x14, 850},   // Spanish OEM (secondary)
    {0x15, 437},   // Swedish OEM
    {0x16, 850},   // Swedish OEM (secondary)
    {0x17, 865},   // Norwegian OEM
    {0x18, 437},   // Spanish OEM
    {0x19, 437},   // English OEM (Britain)
    {0x1A, 850},   // English OEM (Britain, secondary)
    {0x1B, 437},   // English OEM (US)
    {0x1C, 863},   // French OEM (Canada)
    {0x1D, 850},   // French OEM (secondary)
    {0x1F, 852},   // Czech OEM
    {0x22, 852},   // Hungarian OEM
    {0x23, 852},   // Polish OEM
    {0x24, 860},   // Portuguese OEM
    {0x25, 850},   // Portuguese OEM (secondary)
    {0x26, 866},   // Russian OEM
    {0x37, 850},   // English OEM (US, secondary)
    {0x40, 852},   // Romanian OEM
    {0x4D, 936},   // Chinese GBK (PRC)
    {0x4E, 949},   // Korean
    {0x4F, 950},   // Chinese Big5 (Taiwan)
    {0x50, 874},   // Thai
    {0x57, 1252},  // ANSI
    {0x58, 1252},  // Western European ANSI
    {0x59, 1252},  // Spanish ANSI
    {0x64, 852},   // Eastern European MS-DOS
    {0x65, 866},   // Russian MS-DOS
    {0x66, 865},   // Nordic MS-DOS
    {0x67, 861},   // Icelandic MS-DOS
    {0x68, 895},   // Kamenicky (Czech) MS-DOS
    {0x69, 620},   // Mazovia (Polish) MS-DOS
    {0x6A, 737},   // Greek MS-DOS (437G)
    {0x6B, 857},   // Turkish MS-DOS
    {0x6C, 863},   // French-Canadian MS-DOS
    {0x78, 950},   // Taiwan Big5
    {0x79, 949},   // Hangul (Wansung)
    {0x7A, 936},   // PRC GBK
    {0x7B, 932},   // Japanese Shift-JIS
    {0x7C, 874},   // Thai Windows/MS-DOS
    {0x7D, 1255},  // Hebrew Windows
    {0x7E, 1256},  // Arabic Windows
    {0x86, 737},   // Greek OEM
    {0x87, 852},   // Slovenian OEM
    {0x88, 857},   // Turkish OEM
    {0x96, 10007}, // Russian Macintosh
    {0x97, 10029}, // Eastern European Macintosh
    {0x98, 10006}, // Greek Macintosh
    {0xC8, 1250},  // Eastern European Windows
    {0xC9, 1251},  // Russian Windows
    {0xCA, 1254},  // Turkish Windows
    {0xCB, 1253},  // Greek Windows
    {0xCC, 1257},  // Baltic Windows
};

// ISO-8859-n by its Windows number.
std::optional<int> isoPage(int part)
{
    if ((part >= 1 && part <= 9) || part == 13 || part == 15)
        return 28590 + part;
    return std::nullopt;
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

std::optional<int> pageNumberOf(const QString &name)
{
    if (name == u"UTF8")
        return 65001;
    if (name.startsWith(u"ISO8859"))
        return allDigits(name.mid(7)) ? isoPage(name.mid(7).toInt()) : std::nullopt;
    if (allDigits(name) && name.startsWith(u"8859"))
        return isoPage(name.mid(4).toInt()); // "88591", as GIS programs write
    if (name == u"LATIN1")
        return 28591;
    if (name == u"BIG5")
        return 950;
    if (name == u"GBK" || name == u"GB2312")
        return 936;
    if (name == u"SHIFTJIS" || name == u"SJIS")
        return 932;
    if (name == u"EUCKR")
        return 949;
    if (name == u"KOI8R")
        return 20866;
    if (name == u"KOI8U")
        return 21866;
    if (name.startsWith(u"LDID/")) {
        if (const auto page = codePageOfLanguageDriver(name.mid(5).toInt()))
            return page->number;
        return std::nullopt;
    }
    for (const char16_t *prefix : {u"WINDOWS", u"ANSI", u"OEM", u"IBM", u"WIN", u"CP", u"MS"}) {
        const QString rest =
            name.startsWith(QStringView(prefix)) ? name.mid(QStringView(prefix).size()) : QString();
        if (allDigits(rest))
            return rest.toInt();
    }
    if (allDigits(name))
        return name.toInt();
    return std::nullopt;
}

} // namespace

std::optional<CodePage> codePageOfLanguageDriver(int languageDriver)
{
    for (const LanguageDriver &driver : kLanguageDrivers) {
        if (driver.byte == languageDriver)
            return CodePage{driver.codePage};
    }
    return std::nullopt;
}

std::optional<CodePage> codePageOfCpgText(QByteArrayView text)
{
    QString name = QString::fromLatin1(text).trimmed().toUpper();
    name.remove(u' ').remove(u'-').remove(u'_');
    const std::optional<int> number = pageNumberOf(name);
    if (!number || *number <= 0 || !canConvert(CodePage{*number}))
        return std::nullopt;
    return CodePage{*number};
}

} // namespace ledgerly
