#pragma once

#include <string>
#include <string_view>

namespace platform {

/// What one layer of an animator is playing, as a posing component or game code reads it.
struct AnimatorStateInfo {
    std::string name;             ///< state name; empty when the layer plays nothing
    std::string clipName;         ///< the clip the state plays now (float-selected or single)
    float normalizedTime = 0.0f;  ///< elapsed ÷ clip length; its whole part counts the passes
    float length = 0.0f;          ///< seconds one pass of the state takes (clip ÷ state speed)
    float speed = 1.0f;           ///< the state's own speed factor
    bool loop = false;            ///< whether the clip wraps

    /// Whether this is the state called `stateName`.
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

/// Progress of a layer's cross-fade between two states.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  ///< elapsed ÷ duration of the cross-fade, 0 when none
    float duration = 0.0f;        ///< seconds of the cross-fade, 0 when none
};

}  // namespace platform
