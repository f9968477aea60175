// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "platform/core/TextCodec.h"
#include "tests/support/DuplicateTagNestedScan.h"

#include <cstdlib>

using namespace markbench;

// Two small pages (split at the first zero byte) and the options from the
// first byte: the hashed comparison gives the nested scan's reports exactly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One byte is needed for the options and at least one for the pages.
    if (size < 2 || size > 4096)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1),
                          static_cast<qsizetype>(size - 1));
    // Without a zero byte both pages are the same text, so a page is compared with itself. Later
    // zero bytes stay in the second page's bytes.
    const qsizetype split = rest.indexOf('\0');
    const QByteArray first = split < 0 ? rest : rest.left(split);
    const QByteArray second = split < 0 ? rest : rest.mid(split + 1);
    const QString primary = RemoveControlChars(platform::decodeText(first).text, QString());
    const QString secondary = RemoveControlChars(platform::decodeText(second).text, QString());

    static const QString names[] = {QStringLiteral("HREF"), QStringLiteral("SRC"),
                                    QStringLiteral("NAME"), QString(), QStringLiteral("A")};
    DuplicateTagOptions options;
    options.byParameter = flags & 1;
    options.outputDuplicates = flags & 2;
    options.outputNonDuplicates = flags & 4;
    // The upper five bits pick the name, wrapped to the five entries. A first byte of 43 sets
    // byParameter and outputDuplicates, leaves outputNonDuplicates off, and gives 43 >> 3 = 5,
    // which wraps to entry 0, HREF.
    options.parameterName = names[(flags >> 3) % 5];

    const DuplicateTagReports fast = compareTags(primary, secondary, options);
    const DuplicateTagReports reference = inkhold::test::nestedScan(primary, secondary, options);
    // Both lists must match, order included; abort is how the fuzzer learns that this input
    // failed.
    if (fast.duplicates != reference.duplicates || fast.nonDuplicates != reference.nonDuplicates)
        std::abort();
    return 0;
}
