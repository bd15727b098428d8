/*
 * Steers its own transform from the keyboard and mouse. Start takes yaw and pitch from the placed
 * transform, so the first frame does not jump; Update adds the turns to them and rebuilds the
 * rotation before moving along it.
 */
#include "scenes/FlyCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace scenes {

using platform::KeyCode;

void FlyCamera::Start() {
    input_ = world().services().find<platform::Input>();
    const platform::Vector3 angles = transform().eulerAngles();
    yaw_ = angles.y;
    // Angles past 180 become negative, so 350 reads as -10; otherwise the clamp in Update would
    // snap a slightly raised view to 89.
    pitch_ = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void FlyCamera::Update() {
    if (!input_) {
        return;
    }
    // Unscaled time: the camera still flies while the game is paused.
    const float dt = time().unscaledDeltaTime;
    const platform::Input& in = *input_;
    const auto axis = [&](KeyCode plus, KeyCode minus) {
        return (in.GetKey(plus) ? 1.0f : 0.0f) - (in.GetKey(minus) ? 1.0f : 0.0f);
    };
    yaw_ += axis(KeyCode::Right, KeyCode::Left) * turnSpeed * dt;
    pitch_ -= axis(KeyCode::Up, KeyCode::Down) * turnSpeed * dt;
    if (in.GetKey(KeyCode::MouseRight)) {
        // Mouse axes count as movement since the last frame, so unlike the held keys they are not
        // multiplied by dt.
        yaw_ += in.GetAxisRaw("Mouse X") * mouseSensitivity;
        pitch_ -= in.GetAxisRaw("Mouse Y") * mouseSensitivity;
    }
    pitch_ = platform::Clamp(pitch_, -89.0f, 89.0f);
    transform().setRotation(platform::Euler(pitch_, yaw_, 0.0f));

    const platform::Vector3 move = transform().forward() * axis(KeyCode::W, KeyCode::S) +
                                   transform().right() * axis(KeyCode::D, KeyCode::A) +
                                   platform::vec3::up * axis(KeyCode::E, KeyCode::Q);
    const float boost = in.GetKey(KeyCode::LeftShift) ? fastMultiplier : 1.0f;
    transform().setPosition(transform().position() + move * speed * boost * dt);
}

}  // namespace scenes
