#pragma once

namespace scenes {

/// How often figures far from the main camera, or behind it, are posed: nobody can tell a
/// far or unseen figure's limbs move in steps. The defaults are the shipped ones
/// (`assets/poses.json`, documented in `assets/poses.md`).
struct PoseRates {
    float fullRateDistance = 30.0f;  ///< metres from the camera within which every frame poses
    float halfRateDistance = 70.0f;  ///< metres out to which figures in view pose less often
    int halfRateEvery = 2;           ///< frames per pose out to `halfRateDistance`
    int farEvery = 4;  ///< frames per pose beyond it, and behind the camera past the full rate
};

}  // namespace scenes
