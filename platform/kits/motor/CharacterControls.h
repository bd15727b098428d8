#pragma once

#include "platform/math/Math.h"

namespace platform {

/// What a character is asked to do in one physics step, whoever asks (the player's keys or
/// on-screen controls, a pedestrian's navigation, a test). The motor only reads this.
struct CharacterControls {
    Vector3 move{0.0f};   ///< world space; the vertical part is ignored, longer than 1 counts as 1
    bool crouch = false;  ///< stay low (on the ground only)
    bool jump = false;    ///< jump once, when grounded and not crouching
    bool sprint = false;  ///< run at the motor's sprint speed
};

}  // namespace platform
