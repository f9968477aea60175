#include "markbench/tools/jumpstart/JumpStartSettingsFile.h"

#include <cstdlib>

using namespace markbench;

// Any bytes load without harm, colours stay in range, and what was loaded
// saves and loads back to the same settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const JumpStartSettings loaded = parseJumpStartSettings(bytes, JumpStartSettings{});
    for (PackedColor c :
         {loaded.background, loaded.text, loaded.link, loaded.visited, loaded.active}) {
        if (c < 0 || c > kMaxPackedColor)
            std::abort();
    }
    const JumpStartSettings again =
        parseJumpStartSettings(formatJumpStartSettings(loaded), JumpStartSettings{});
    if (!(again == loaded))
        std::abort();
    return 0;
}
