#include "game/player/TurnToCamera.h"

#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace game {

namespace {

// The character faces a little right of the camera's line, so the gun sits under the
// crosshair in the over-the-shoulder view.
constexpr float kYawOffsetDegrees = 10.0f;
constexpr float kTurnRatePerSecond = 100.0f;

}  // namespace

void turnToCamera(platform::Transform& character, const platform::Transform& camera,
                  float stepTime) {
    const platform::Quaternion target =
        platform::Euler(0.0f, camera.eulerAngles().y + kYawOffsetDegrees, 0.0f);
    const float fraction = platform::Clamp01(stepTime * kTurnRatePerSecond);
    character.setRotation(platform::Slerp(character.rotation(), target, fraction));
}

}  // namespace game
