#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace game {

/// Turns a character toward the camera's heading, as aiming and every strike do: the target
/// is yaw = camera yaw + 10 degrees with no pitch or roll, reached by a spherical step of the
/// fraction `stepTime` × 100 (at most 1), so at the 0.02 s physics step it lands at once.
void turnToCamera(platform::Transform& character, const platform::Transform& camera,
                  float stepTime);

}  // namespace game
