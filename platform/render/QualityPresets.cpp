/*
 * Looks up a quality level in a constant table with static storage, so the returned reference
 * stays valid for the whole run.
 */
#include "platform/render/QualityPresets.h"

#include <array>

namespace platform {

const QualityPreset& qualityPreset(int level) {
    static constexpr std::array<QualityPreset, 3> kPresets = {{
        {150.0f, false, 0.5f},
        {300.0f, false, 0.75f},
        {600.0f, true, 1.0f},
    }};
    const int clamped = level < 0 ? 0 : (level > 2 ? 2 : level);
    return kPresets[static_cast<std::size_t>(clamped)];
}

}  // namespace platform
