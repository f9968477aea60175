#pragma once

#include <QString>

namespace markbench {

// The text box takes U+2029 as its paragraph mark and U+FDD0, U+FDD1 as its
// frame marks, and gives each back as a line end. A document shows them as
// stand-ins instead: code points of the supplementary private use area that
// its own text does not hold, so mapping them back restores the text exactly.
struct TextMarkStandIns
{
    char32_t paragraph = 0;
    char32_t frameStart = 0;
    char32_t frameEnd = 0;
};

// Three stand-ins the text does not hold.
TextMarkStandIns chooseStandIns(QStringView text);
// The text with the box's marks replaced by their stand-ins.
QString hideTextMarks(const QString &text, const TextMarkStandIns &standIns);
// The box's text with the stand-ins turned back into the characters they hide.
QString restoreTextMarks(const QString &shown, const TextMarkStandIns &standIns);

} // namespace markbench
