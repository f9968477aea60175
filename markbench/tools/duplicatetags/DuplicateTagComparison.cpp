#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"

#include "markbench/shell/WorkbenchText.h"
#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"
#include "markbench/tools/duplicatetags/TagParsing.h"

#include <QSet>

namespace markbench {

namespace {

// A tag's place in its text: the same place in the text's upper and lower case
// forms holds its upper and lower case form.
QStringView sameSpan(QStringView form, QStringView text, QStringView tag)
{
    return form.sliced(tag.data() - text.data(), tag.size());
}

QStringView paramValue(QStringView upperTag, QStringView upperName)
{
    const TagSpan span = tagParamSpan(upperTag, upperName);
    return upperTag.sliced(span.start, span.length);
}

} // namespace

DuplicateTagReports compareTags(QStringView primary, QStringView secondary,
                                const DuplicateTagOptions &options, DuplicateTagProgress *progress)
{
    DuplicateTagReports reports;
    if (options.outputDuplicates)
        reports.duplicates = kDuplicatesHeading + CrLf + CrLf;
    if (options.outputNonDuplicates)
        reports.nonDuplicates = kNonDuplicatesHeading + CrLf + CrLf;

    const bool byParameter = options.byParameter;
    const QString upperName = tagUpper(options.parameterName);
    const QString lowerSecondary = tagLower(secondary);
    const QString upperSecondary = byParameter ? tagUpper(secondary) : QString();

    // Every tag of the secondary text in lower case, and by parameter every
    // value of a tag that holds the name.
    QSet<QStringView> secondaryTags;
    QSet<QStringView> secondaryValues;
    qsizetype position = 0;
    for (QStringView tag = NextTag(secondary, position); !tag.isEmpty();
         tag = NextTag(secondary, position)) {
        secondaryTags.insert(sameSpan(lowerSecondary, secondary, tag));
        if (byParameter) {
            const QStringView upperTag = sameSpan(upperSecondary, secondary, tag);
            if (tagHoldsName(upperTag, upperName))
                secondaryValues.insert(paramValue(upperTag, upperName));
        }
    }

    const QString lowerPrimary = tagLower(primary);
    const QString upperPrimary = byParameter ? tagUpper(primary) : QString();
    const double length = double(primary.size());
    position = 0;
    QStringView tag = NextTag(primary, position);
    while (!tag.isEmpty()) {
        QStringView upperTag;
        if (byParameter)
            upperTag = sameSpan(upperPrimary, primary, tag);
        if (!byParameter || tagHoldsName(upperTag, upperName)) {
            const bool duplicate =
                secondaryTags.contains(sameSpan(lowerPrimary, primary, tag)) ||
                (byParameter && secondaryValues.contains(paramValue(upperTag, upperName)));
            if (duplicate && options.outputDuplicates)
                reports.duplicates.append(tag).append(CrLf);
            else if (!duplicate && options.outputNonDuplicates)
                reports.nonDuplicates.append(tag).append(CrLf);
        }
        do {
            tag = NextTag(primary, position);
        } while (!tag.isEmpty() && tag[1] == u'/');
        if (progress)
            progress->setValue(static_cast<int>(double(position + 1) / length * 100.0));
    }
    return reports;
}

} // namespace markbench
