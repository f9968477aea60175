// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/duplicatetags/DuplicateTagOptions.h"

#include <QString>
#include <QStringView>

namespace markbench {

class DuplicateTagProgress;

// The two reports, each a heading, an empty line and one line per reported
// tag, every line ended by CR LF; a report not asked for is empty.
struct DuplicateTagReports
{
    QString duplicates;
    QString nonDuplicates;
};

inline const QString kDuplicatesHeading = QStringLiteral("DUPLICATES");
inline const QString kNonDuplicatesHeading = QStringLiteral("NON-DUPLICATES");

// Reports the tags of the primary text, in order, as duplicates or not of the
// secondary text's tags. The first tag is taken as found, later closing tags
// are passed over. A tag is a duplicate when some secondary tag equals it in
// lower case or, by parameter, when a secondary tag holding the parameter name
// has the same value in upper case; by parameter, tags without the name are
// not reported. Both texts have had their control characters removed.
//
// Gives the reports of scanning the secondary text again for every primary
// tag, but from one pass over each text and hash look-ups. The progress value
// follows the position in the primary text.
//
// The secondary text is let go once its tags are taken, so a caller that
// moves it in has its memory back for the reports (primary must then not be
// a view of it).
DuplicateTagReports compareTags(QStringView primary, QString secondary,
                                const DuplicateTagOptions &options,
                                DuplicateTagProgress *progress = nullptr);

} // namespace markbench
