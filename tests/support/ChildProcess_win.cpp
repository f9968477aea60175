// SPDX-License-Identifier: MIT
#include "tests/support/ChildProcess.h"

namespace inkhold::test {

// Never calls the work: the answer is nullopt whatever is passed.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &)
{
    return std::nullopt;
}

} // namespace inkhold::test
