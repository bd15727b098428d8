#pragma once

#include "platform/core/Services.h"

namespace scenes {

/// How big a figure's fighting triggers are and where they sit, in metres for a figure of
/// scale 1 (each grows with the figure). The defaults are the shipped ones
/// (`assets/melee.json`, documented in `assets/melee.md`).
struct StrikeSizes {
    float fistRadius = 0.09f;  ///< the fist trigger's radius
    float fistReach = 0.05f;  ///< how far past the wrist, along the forearm, the fist's centre sits
    float footRadius = 0.1f;  ///< the foot trigger's radius (the player's feet only)
    float toeReach = 0.07f;   ///< how far forward of the ankle the foot's centre sits
    float toeDrop = 0.01f;    ///< how far below the ankle the foot's centre sits
};

/// The trigger sizes a scene's bodies are built with, among the world's services; a world
/// without it builds them with the defaults.
struct StrikeSizeTable : platform::Service {
    StrikeSizes sizes;  ///< the scene author's sizes
};

}  // namespace scenes
