// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace markbench {

class DuplicateTagProgress;

// The text without any character below 32 (line ends and tabs are removed,
// not replaced), so a tag written across lines becomes one tag. Sets the
// progress caption first, the bar at each removed character and 0 at the end.
QString RemoveControlChars(QStringView text, const QString &caption,
                           DuplicateTagProgress *progress = nullptr);
// A file's prepared text: its bytes decoded as the workbench decodes every
// file, then RemoveControlChars, without a second copy of the text.
QString prepareTagText(const QByteArray &bytes, const QString &caption,
                       DuplicateTagProgress *progress = nullptr);

// The next tag at or after position (0-based): from the first "<" to the
// first ">" after it, both included; position moves just past it. Without
// such a pair returns an empty view and leaves position as it was.
QStringView NextTag(QStringView text, qsizetype &position);

// The value of a parameter as the finder compares it: after the first "="
// that follows the first occurrence of the name (compared in upper case;
// without an "=" from the tag's first character), blanks skipped; a quoted
// value runs to its closing quote, quotes included, an unquoted one to the next
// blank. Without a closing quote or a blank the value ends before the tag's
// final ">".
QString TagParamValue(QStringView tag, QStringView name);

// Upper and lower case as tags are compared: character by character, so every
// position in a text is the same position in its upper or lower case form.
QString tagUpper(QStringView text);
QString tagLower(QStringView text);

// Whether the tag holds the parameter name, both given in upper case (an
// empty name is in every tag, but no name is in the empty string).
bool tagHoldsName(QStringView upperTag, QStringView upperName);

// Where TagParamValue's value lies in a tag already in upper case, with the
// name in upper case: {start, length}.
struct TagSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};
TagSpan tagParamSpan(QStringView upperTag, QStringView upperName);
// The same span, given where the name was found in the tag (-1 when it was
// not). Only blanks, "=" and double quotes decide it, which upper case leaves
// where they are, so the tag may be given in any case.
TagSpan tagParamSpanAt(QStringView tag, qsizetype nameAt);

} // namespace markbench
