/*
 * Displaces a transform with a damped spring. Shake only adds speed; LateUpdate integrates it and
 * moves the transform, and Update takes the displacement out again before the next pose is worked
 * out. A per-world service remembers the most recently enabled instance for current to return.
 */
#include "platform/kits/weapons/CameraShake.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

namespace {
// Which shake a world's launchers kick.
struct CurrentShake : Service {
    Ref<CameraShake> shake;
};
}  // namespace

CameraShake* CameraShake::current(World& world) {
    const CurrentShake* registry = world.services().find<CurrentShake>();
    return registry ? registry->shake.get() : nullptr;
}

void CameraShake::OnEnable() {
    CurrentShake* registry = world().services().find<CurrentShake>();
    if (!registry) {
        registry = &world().services().emplace<CurrentShake>();
    }
    registry->shake = this;
}

void CameraShake::Shake(const Vector3& force) {
    speed_ += force * Strength / time().fixedDeltaTime;
}

void CameraShake::Update() {
    removeOffset();
}

void CameraShake::LateUpdate() {
    // Does nothing when Update already took the offset out. It must precede the integration,
    // because removeOffset subtracts whatever offset_ holds now.
    removeOffset();
    const float dt = time().deltaTime;
    // With no time passing the spring holds still, but its offset is still applied below.
    if (dt > 0.0f) {
        // Semi-implicit Euler: stable for the spring constants above at any frame rate we run.
        speed_ += (-Stiffness * offset_ - Damping * speed_) * dt;
        offset_ += speed_ * dt;
        const float length = glm::length(offset_);
        if (length > MaxOffset) {
            offset_ *= MaxOffset / length;
        }
    }
    if (glm::length(offset_) < 1e-5f && glm::length(speed_) < 1e-4f) {
        offset_ = Vector3{0.0f};
        speed_ = Vector3{0.0f};
        return;
    }
    transform().setPosition(transform().position() + offset_);
    applied_ = true;
}

void CameraShake::OnDisable() {
    // A shake enabled later may hold the registration by now, and that one must stay.
    if (CurrentShake* registry = world().services().find<CurrentShake>();
        registry && registry->shake == this) {
        registry->shake.reset();
    }
    removeOffset();
    offset_ = Vector3{0.0f};
    speed_ = Vector3{0.0f};
}

void CameraShake::removeOffset() {
    if (applied_) {
        transform().setPosition(transform().position() - offset_);
        applied_ = false;
    }
}

}  // namespace platform
