#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace inkhold::test {

// Runs work in a forked child that has dropped root for the user nobody, and
// returns what it produced (or why the child failed); nullopt when this
// process is not root, so there is nothing to drop. Permission bits do not bind root, so this
// is how a test sees what an ordinary user sees.
std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &work);

} // namespace inkhold::test
