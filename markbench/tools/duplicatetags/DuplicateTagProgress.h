// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace markbench {

// Where the tag comparison reports how far it is; the dialog shows it in the
// progress window and lets the event loop run from time to time.
class DuplicateTagProgress
{
public:
    virtual ~DuplicateTagProgress() = default;
    // A new step begins; the window repaints before the step starts.
    virtual void setCaption(const QString &caption) = 0;
    // The whole percentage done, called often; values above 100 are ignored.
    virtual void setValue(int percent) = 0;
};

} // namespace markbench
