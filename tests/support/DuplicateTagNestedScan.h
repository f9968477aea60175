// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"
#include "markbench/tools/duplicatetags/TagParsing.h"

#include <QString>
#include <QStringView>

namespace inkhold::test {

using markbench::NextTag;
using markbench::tagLower;
using markbench::TagParamValue;
using markbench::tagUpper;

// The comparison as its rules state it: for every primary tag the secondary
// text is scanned again from its start.
inline markbench::DuplicateTagReports nestedScan(QStringView primary, QStringView secondary,
                                                 const markbench::DuplicateTagOptions &options)
{
    // A report whose option is off stays empty, without even its heading.
    markbench::DuplicateTagReports reports;
    if (options.outputDuplicates)
        reports.duplicates = "DUPLICATES" + QStringLiteral("\r\n") + QStringLiteral("\r\n");
    if (options.outputNonDuplicates)
        reports.nonDuplicates = "NON-DUPLICATES" + QStringLiteral("\r\n") + QStringLiteral("\r\n");
    const QString name = options.parameterName;
    // The name may stand anywhere in the tag, in any case, even inside a value. An empty tag holds
    // nothing, so the empty candidate at the end of the secondary text cannot match by parameter.
    const auto holdsName = [&](QStringView tag) {
        return !tag.isEmpty() && tagUpper(tag).contains(tagUpper(name));
    };
    qsizetype position = 0;
    QStringView tag = NextTag(primary, position);
    while (!tag.isEmpty()) {
        if (!options.byParameter || holdsName(tag)) {
            qsizetype secondaryPosition = 0;
            // Each way out of this loop settles one primary tag, so it enters the reports at most
            // once, however many secondary tags match it.
            for (;;) {
                const QStringView candidate = NextTag(secondary, secondaryPosition);
                if (options.byParameter && holdsName(candidate) &&
                    tagUpper(TagParamValue(tag, name)) ==
                        tagUpper(TagParamValue(candidate, name))) {
                    if (options.outputDuplicates)
                        reports.duplicates += tag.toString() + QStringLiteral("\r\n");
                    break;
                }
                // An empty candidate means the secondary text ran out with no match. With this
                // report off, the last test in the loop ends the scan instead.
                if (candidate.isEmpty() && options.outputNonDuplicates) {
                    reports.nonDuplicates += tag.toString() + QStringLiteral("\r\n");
                    break;
                }
                // Whole tags are compared here, in any letter case: <B> equals <b>, but one extra
                // space makes them differ.
                const bool same = tagLower(tag) == tagLower(candidate);
                if (same && options.outputDuplicates) {
                    reports.duplicates += tag.toString() + QStringLiteral("\r\n");
                    break;
                }
                if (candidate.isEmpty() || same)
                    break;
            }
        }
        // Closing tags are passed over: after <b> in "<b></b><i>" the next tag compared is <i>.
        // The first tag of the text was taken before the loop and does not go through this test.
        // Reading tag[1] relies on a non-empty tag having two characters or more.
        do {
            tag = NextTag(primary, position);
        } while (!tag.isEmpty() && tag[1] == u'/');
    }
    return reports;
}

} // namespace inkhold::test
