// SPDX-License-Identifier: MIT
#include "platform/core/TextCodec.h"
#include "platform/core/TextFile.h"

#include <cstdlib>

// Decoding then encoding gives back the bytes; splitting into lines and
// joining them again loses nothing but the line-end style.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const platform::DecodedText decoded = platform::decodeText(bytes);
    if (platform::encodeText(decoded.text, decoded.format) != bytes)
        std::abort();

    const QStringList lines = platform::splitLines(decoded.text);
    const QString normalized = platform::normalizeLineEnds(decoded.text);
    QString expected = normalized;
    if (!expected.isEmpty() && !expected.endsWith(u'\n'))
        expected += u'\n';
    QString joined = platform::joinLinesCrLf(lines);
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (joined != expected)
        std::abort();
    return 0;
}
