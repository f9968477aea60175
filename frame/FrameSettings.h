// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace frame {

// The one record both layout windows fill and the page writer reads. It starts
// empty: a share that was never set has no value, a text never set is "".
struct FrameSettings
{
    std::optional<int> share1;
    std::optional<int> share2;
    QString source1;
    QString source2;
    QString scrolling;
    QString resize;
};

} // namespace frame
