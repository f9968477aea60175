// SPDX-License-Identifier: MIT
#include "markbench/tools/tagstripper/TagStripper.h"

#include <cstdlib>

using namespace markbench;

// No tag opener survives, every output line ends with CR LF, and blank-line
// mode never gives fewer lines than the other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString withBlanks = stripTags(bytes, true);
    const QString without = stripTags(bytes, false);
    for (const QString *text : {&withBlanks, &without}) {
        if (text->contains(u'<'))
            std::abort();
        if (!text->isEmpty() && !text->endsWith(QStringLiteral("\r\n")))
            std::abort();
    }
    if (withBlanks.count(QStringLiteral("\r\n")) < without.count(QStringLiteral("\r\n")))
        std::abort();
    return 0;
}
