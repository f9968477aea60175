// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/DuplicateTagComparison.h"

#include "markbench/shell/WorkbenchText.h"
#include "markbench/tools/duplicatetags/DuplicateTagProgress.h"
#include "markbench/tools/duplicatetags/FoldedTagSet.h"
#include "markbench/tools/duplicatetags/TagFinder.h"
#include "markbench/tools/duplicatetags/TagParsing.h"
#include "platform/core/LargePages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace markbench {

namespace {

// Tags taken at a time, their look-ups' memory asked for together.
constexpr size_t kBatch = 16;

// Characters of a page for each different tag it holds, about, in a page
// of links: the sets are given room for so many at the start.
constexpr size_t kCharactersPerTag = 128;

// The value TagParamValue compares, from the tag as written (its span is the
// same in upper case), or nullopt when the tag does not hold the name.
std::optional<QStringView> paramValue(QStringView tag, QStringView upperName, QString &scratch)
{
    const qsizetype nameAt = indexOfUpperName(tag, upperName, scratch);
    if (nameAt < 0)
        return std::nullopt;
    const TagSpan span = tagParamSpanAt(tag, nameAt);
    return tag.sliced(span.start, span.length);
}

// A report's heading, with room for about as much as the primary text: the
// tags it lists are that text's, each with a line end instead of what lies
// between them. Pages of the room never written are never touched.
QString startReport(const QString &heading, qsizetype primarySize)
{
    QString report;
    report.reserve(heading.size() + 2 * CrLf.size() + primarySize);
    platform::preferLargePages(report.data(), report.capacity() * qsizetype(sizeof(QChar)));
    report.append(heading).append(CrLf).append(CrLf);
    return report;
}

// A report's lines written straight into its room, without a call into the
// string for each; the room grows only when the lines outgrow it.
class ReportLines
{
public:
    explicit ReportLines(QString &report) : report_(report), written_(report.size())
    {
        report_.resize(report_.capacity());
        units_ = reinterpret_cast<char16_t *>(report_.data());
    }
    void add(QStringView tag)
    {
        const qsizetype after = written_ + tag.size() + 2;
        if (after > report_.size()) {
            report_.resize(std::max(after, 2 * report_.size()));
            units_ = reinterpret_cast<char16_t *>(report_.data());
        }
        char16_t *at = units_ + written_;
        std::memcpy(at, tag.utf16(), size_t(tag.size()) * sizeof(char16_t));
        at[tag.size()] = u'\r';
        at[tag.size() + 1] = u'\n';
        written_ = after;
    }
    // The report as written, its unused room given back.
    void finish()
    {
        report_.truncate(written_);
        report_.squeeze();
    }

private:
    QString &report_;
    char16_t *units_ = nullptr;
    qsizetype written_ = 0;
};

} // namespace

DuplicateTagReports compareTags(QStringView primary, QString secondary,
                                const DuplicateTagOptions &options, DuplicateTagProgress *progress)
{
    DuplicateTagReports reports;
    std::optional<ReportLines> duplicates;
    std::optional<ReportLines> nonDuplicates;
    if (options.outputDuplicates) {
        reports.duplicates = startReport(kDuplicatesHeading, primary.size());
        duplicates.emplace(reports.duplicates);
    }
    if (options.outputNonDuplicates) {
        reports.nonDuplicates = startReport(kNonDuplicatesHeading, primary.size());
        nonDuplicates.emplace(reports.nonDuplicates);
    }

    const bool byParameter = options.byParameter;
    const QString upperName = tagUpper(options.parameterName);
    QString scratch;

    // Every tag of the secondary text, compared in lower case, and by
    // parameter every value of a tag that holds the name, in upper case. The
    // tags are taken some at a time, so each look-up has its memory asked for
    // before it is made.
    FoldedTagSet secondaryTags(TagCase::Lower, size_t(secondary.size()) / kCharactersPerTag);
    FoldedTagSet secondaryValues(TagCase::Upper,
                                 byParameter ? size_t(secondary.size()) / kCharactersPerTag : 0);
    std::vector<FoldedTagSet::Probe> tagProbes;
    std::vector<FoldedTagSet::Probe> valueProbes;
    TagFinder secondaryTagsInOrder(secondary);
    qsizetype position = 0;
    for (QStringView tag = secondaryTagsInOrder.next(position); !tag.isEmpty();) {
        tagProbes.clear();
        valueProbes.clear();
        for (; !tag.isEmpty() && tagProbes.size() < kBatch;
             tag = secondaryTagsInOrder.next(position)) {
            tagProbes.push_back(secondaryTags.probe(tag));
            if (byParameter) {
                if (const std::optional<QStringView> value = paramValue(tag, upperName, scratch))
                    valueProbes.push_back(secondaryValues.probe(*value));
            }
        }
        for (const FoldedTagSet::Probe &probe : tagProbes)
            secondaryTags.prefetchKey(probe);
        for (const FoldedTagSet::Probe &probe : tagProbes)
            secondaryTags.insert(probe);
        for (const FoldedTagSet::Probe &probe : valueProbes)
            secondaryValues.insert(probe);
    }
    // The sets keep copies of what they hold.
    secondary = QString();

    // The primary tags in order: the first as found, then all but closing
    // tags, each with the position after it for the progress bar. The batch's
    // places are used again and again rather than made anew for each tag.
    struct PrimaryTag
    {
        QStringView tag;
        qsizetype after = 0;
        bool takesPart = false;
        FoldedTagSet::Probe tagProbe;
        std::optional<FoldedTagSet::Probe> valueProbe;
    };
    std::array<PrimaryTag, kBatch> places;
    const double length = double(primary.size());
    TagFinder primaryTagsInOrder(primary);
    position = 0;
    QStringView tag = primaryTagsInOrder.next(position);
    while (!tag.isEmpty()) {
        size_t taken = 0;
        for (; !tag.isEmpty() && taken < kBatch; ++taken) {
            PrimaryTag &next = places[taken];
            next.tag = tag;
            next.valueProbe.reset();
            if (byParameter) {
                if (const std::optional<QStringView> value = paramValue(tag, upperName, scratch))
                    next.valueProbe = secondaryValues.probe(*value);
            }
            // By parameter, a tag without the name takes no part.
            next.takesPart = !byParameter || next.valueProbe;
            if (next.takesPart)
                next.tagProbe = secondaryTags.probe(tag);
            do {
                tag = primaryTagsInOrder.next(position);
            } while (!tag.isEmpty() && tag[1] == u'/');
            next.after = position;
        }
        const std::span<const PrimaryTag> batch(places.data(), taken);
        for (const PrimaryTag &primaryTag : batch) {
            if (primaryTag.takesPart)
                secondaryTags.prefetchKey(primaryTag.tagProbe);
            if (primaryTag.valueProbe)
                secondaryValues.prefetchKey(*primaryTag.valueProbe);
        }
        for (const PrimaryTag &primaryTag : batch) {
            if (primaryTag.takesPart) {
                const bool duplicate =
                    secondaryTags.contains(primaryTag.tagProbe) ||
                    (byParameter && secondaryValues.contains(*primaryTag.valueProbe));
                if (duplicate && duplicates)
                    duplicates->add(primaryTag.tag);
                else if (!duplicate && nonDuplicates)
                    nonDuplicates->add(primaryTag.tag);
            }
            if (progress)
                progress->setValue(static_cast<int>(double(primaryTag.after + 1) / length * 100.0));
        }
    }
    if (duplicates)
        duplicates->finish();
    if (nonDuplicates)
        nonDuplicates->finish();
    return reports;
}

} // namespace markbench
