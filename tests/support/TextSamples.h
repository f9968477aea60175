// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace inkhold::test {

// One run of letters and digits with no blank or line end in it (a hex
// string, a page stripped of its tags), as tests and benchmarks lay it out.
inline QString unbrokenRun(qsizetype length)
{
    QString text(length, u'a');
    for (qsizetype i = 0; i < length; i += 7)
        text[i] = QChar(u'0' + int(i % 10));
    return text;
}

} // namespace inkhold::test
