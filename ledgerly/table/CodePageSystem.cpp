// SPDX-License-Identifier: MIT
#include "ledgerly/table/CodePageSystem.h"

#include <QSysInfo>

#include <cerrno>
#include <iconv.h>
#include <string>

namespace ledgerly {

namespace {

// glibc's names for the Windows code page numbers tables use; empty for one
// it has no converter for.
std::string iconvName(int codePage)
{
    switch (codePage) {
    case 437:
    case 737:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1252:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
    case 10007:
        return "CP" + std::to_string(codePage);
    case 10000:
        return "MACINTOSH";
    case 10029:
        return "MAC-CENTRALEUROPE";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 28591:
        return "ISO-8859-1";
    case 28592:
        return "ISO-8859-2";
    case 28593:
        return "ISO-8859-3";
    case 28594:
        return "ISO-8859-4";
    case 28595:
        return "ISO-8859-5";
    case 28596:
        return "ISO-8859-6";
    case 28597:
        return "ISO-8859-7";
    case 28598:
        return "ISO-8859-8";
    case 28599:
        return "ISO-8859-9";
    case 28603:
        return "ISO-8859-13";
    case 28605:
        return "ISO-8859-15";
    case 65001:
        return "UTF-8";
    default:
        return {};
    }
}

constexpr const char *kUtf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

class IconvCodePage final : public CodePageSystem
{
public:
    IconvCodePage(iconv_t toText, iconv_t toBytes) : toText_(toText), toBytes_(toBytes) {}
    ~IconvCodePage() override
    {
        iconv_close(toText_);
        iconv_close(toBytes_);
    }

    QString decode(QByteArrayView bytes) override
    {
        QString text;
        text.reserve(bytes.size());
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = size_t(bytes.size());
        iconv(toText_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            const bool stopped = !convert(&in, &inLeft, text) && errno != E2BIG;
            if (stopped) {
                // EILSEQ or a sequence cut short at the end: what came
                // before, one stand-in, then on with the next byte.
                convert(nullptr, nullptr, text);
                text.append(QChar::ReplacementCharacter);
                ++in;
                --inLeft;
            }
        }
        // Pages such as 1255 hold a letter back until they know no mark
        // follows it.
        convert(nullptr, nullptr, text);
        return text;
    }

    std::optional<QByteArray> encode(QStringView text) override
    {
        QByteArray bytes;
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
        size_t inLeft = size_t(text.size()) * sizeof(char16_t);
        char buffer[512];
        iconv(toBytes_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t done = iconv(toBytes_, &in, &inLeft, &out, &outLeft);
            bytes.append(buffer, qsizetype(sizeof buffer - outLeft));
            if (done == size_t(-1) && errno != E2BIG)
                return std::nullopt;
        }
        // A stateful page ends in its initial shift state.
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(toBytes_, nullptr, nullptr, &out, &outLeft);
        bytes.append(buffer, qsizetype(sizeof buffer - outLeft));
        return bytes;
    }

private:
    // One call of iconv towards text, what it gave appended; nullptr input
    // flushes what the converter holds back and returns to the initial state.
    bool convert(char **in, size_t *inLeft, QString &text)
    {
        char16_t buffer[512];
        char *out = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(toText_, in, inLeft, &out, &outLeft);
        const int error = errno;
        text.append(reinterpret_cast<const QChar *>(buffer),
                    qsizetype((sizeof buffer - outLeft) / sizeof(char16_t)));
        errno = error;
        return done != size_t(-1);
    }

    iconv_t toText_;
    iconv_t toBytes_;
};

} // namespace

std::unique_ptr<CodePageSystem> CodePageSystem::open(int codePage)
{
    const std::string name = iconvName(codePage);
    if (name.empty())
        return nullptr;
    const iconv_t toText = iconv_open(kUtf16, name.c_str());
    if (toText == iconv_t(-1))
        return nullptr;
    const iconv_t toBytes = iconv_open(name.c_str(), kUtf16);
    if (toBytes == iconv_t(-1)) {
        iconv_close(toText);
        return nullptr;
    }
    return std::make_unique<IconvCodePage>(toText, toBytes);
}

} // namespace ledgerly
