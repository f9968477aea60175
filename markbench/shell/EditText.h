#pragma once

#include <QString>

class QPlainTextEdit;

namespace markbench {

// A text box's text and selection with each line break as "\n": one character
// each, so offsets into these strings are the box's cursor positions.
QString boxText(const QPlainTextEdit &box);
QString selectedBoxText(const QPlainTextEdit &box);

} // namespace markbench
