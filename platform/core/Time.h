#pragma once

#include <cstdint>

namespace platform {

/// The world's clock, as behaviours read it. Inside FixedUpdate and the physics step,
/// `deltaTime` is the fixed step and `time` the fixed-step time.
struct Time {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame (capped), or the fixed step
    float unscaledDeltaTime = 0.0f;  ///< seconds of this frame before scaling (capped)
    float fixedDeltaTime = 0.02f;    ///< seconds per physics step
    float timeScale = 1.0f;          ///< game-time speed; 0 pauses scaled time
    float maximumDeltaTime = 1.0f / 3.0f;  ///< cap on one frame's time
    double time = 0.0;                     ///< scaled seconds since the run started
    double fixedTime = 0.0;                ///< scaled time of the last physics step
    double unscaledTime = 0.0;             ///< unscaled seconds since the run started
    double realtimeSinceStartup = 0.0;     ///< wall-clock seconds (headless: unscaled time)
    std::int64_t frameCount = 0;           ///< frames begun since the run started
    bool inFixedStep = false;              ///< true while FixedUpdate and the physics step run
};

}  // namespace platform
