#include "game/cameras/CameraFlyController.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace game {

using platform::KeyCode;

namespace {

constexpr int kRightButton = 1;

// +1 while either positive key is held, −1 while either negative key is; both cancel out.
float keyAxis(const platform::Input& input, KeyCode plus, KeyCode plusAlt, KeyCode minus,
              KeyCode minusAlt) {
    float value = 0.0f;
    if (input.GetKey(plus) || input.GetKey(plusAlt)) {
        value += 1.0f;
    }
    if (input.GetKey(minus) || input.GetKey(minusAlt)) {
        value -= 1.0f;
    }
    return value;
}

}  // namespace

void CameraFlyController::Awake() {
    tr_ = &transform();
    t_ = time().realtimeSinceStartup;
}

void CameraFlyController::Update() {
    const double now = time().realtimeSinceStartup;
    const auto elapsed = static_cast<float>(now - t_);
    t_ = now;
    const platform::Input* input = world().services().find<platform::Input>();
    if (!input || !tr_) {
        return;
    }
    const float forward = keyAxis(*input, KeyCode::W, KeyCode::Up, KeyCode::S, KeyCode::Down);
    const float right = keyAxis(*input, KeyCode::D, KeyCode::Right, KeyCode::A, KeyCode::Left);
    const float up = keyAxis(*input, KeyCode::E, KeyCode::Space, KeyCode::Q, KeyCode::C);
    const float boost = input->GetKey(KeyCode::LeftShift) ? 2.0f : 1.0f;
    // Not capped: a long frame moves the camera the whole way at once.
    const platform::Vector3 move = platform::Vector3(right, up, forward) * speed_ * boost * elapsed;
    tr_->setPosition(tr_->position() + tr_->rotation() * move);

    const platform::ScreenPoint pointer = input->mousePosition();
    if (input->GetMouseButtonDown(kRightButton)) {
        originalRotation_ = tr_->localEulerAngles();
        mpStart_ = {pointer.x, pointer.y};
    }
    if (input->GetMouseButton(kRightButton)) {
        float width = 1280.0f;
        float height = 720.0f;
        if (const auto* screen = world().services().find<platform::Screen>()) {
            width = static_cast<float>(screen->width);
            height = static_cast<float>(screen->height);
        }
        if (width <= 0.0f || height <= 0.0f) {
            return;  // a minimised window has no size to measure the drag by
        }
        // A drag across the whole width turns a full circle; dragging up pitches up.
        tr_->setLocalEulerAngles(
            originalRotation_ + platform::Vector3(360.0f * (mpStart_.y - pointer.y) / height,
                                                  360.0f * (pointer.x - mpStart_.x) / width, 0.0f));
    }
}

}  // namespace game
