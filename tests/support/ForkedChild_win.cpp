// SPDX-License-Identifier: MIT
#include "tests/support/ForkedChild.h"

namespace inkhold::test {

// Returns nullopt at once and leaves the work uncalled.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &)
{
    return std::nullopt;
}

} // namespace inkhold::test
