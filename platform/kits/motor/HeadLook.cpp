/*
 * Turns the head bone on top of its animated pose, toward a point and within limits. Each
 * LateUpdate finds the untouched pose, works out the wanted angles from it and eases the current
 * turn toward them. Disabling hands the remaining turn to a coroutine that eases it to zero by the
 * same steps.
 */
#include "platform/kits/motor/HeadLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {

// Turns below this are taken as none, degrees.
constexpr float kSettled = 0.01f;

}  // namespace

std::optional<Vector3> HeadLook::pointOfInterest() const {
    if (const Transform* t = target.get()) {
        return t->position();
    }
    return point_;
}

void HeadLook::LateUpdate() {
    Transform* headTransform = head.get();
    if (!headTransform) {
        return;
    }
    // Must come first, since desiredAngles measures from base_. The angles start at zero, so when
    // it returns early the head eases back to its pose.
    refreshBase(*headTransform);
    float yaw = 0.0f;
    float pitch = 0.0f;
    desiredAngles(*headTransform, yaw, pitch);
    approach(*headTransform, yaw, pitch, time().deltaTime);
}

void HeadLook::OnDisable() {
    Transform* headTransform = head.get();
    if (!headTransform || (yaw_ == 0.0f && pitch_ == 0.0f)) {
        return;
    }
    if (gameObject().activeInHierarchy() && !gameObject().isBeingDestroyed()) {
        StartCoroutine(blendBack());
        return;
    }
    // Deactivated or going away: no frames left to blend in, so put the head back now.
    yaw_ = 0.0f;
    pitch_ = 0.0f;
    if (baseKnown_) {
        headTransform->setLocalRotation(base_);
        written_ = base_;
    }
}

Routine HeadLook::blendBack() {
    // Stops when the component is enabled again; LateUpdate then carries on from the current
    // angles without a jump.
    while (!enabled()) {
        Transform* headTransform = head.get();
        if (!headTransform) {
            co_return;
        }
        refreshBase(*headTransform);
        approach(*headTransform, 0.0f, 0.0f, time().deltaTime);
        // The easing only approaches zero, so a turn this small is ended by writing the exact base
        // pose.
        if (std::abs(yaw_) < kSettled && std::abs(pitch_) < kSettled) {
            yaw_ = 0.0f;
            pitch_ = 0.0f;
            headTransform->setLocalRotation(base_);
            written_ = base_;
            co_return;
        }
        co_await NextFrame();
    }
}

void HeadLook::refreshBase(const Transform& headTransform) {
    // When something else (the animation) has posed the head since our last write, its pose
    // is the new base; otherwise the base is what we turned from last time.
    if (!baseKnown_ || !Approximately(headTransform.localRotation(), written_)) {
        base_ = headTransform.localRotation();
        baseKnown_ = true;
    }
}

void HeadLook::desiredAngles(const Transform& headTransform, float& yaw, float& pitch) const {
    const std::optional<Vector3> point = pointOfInterest();
    if (!point) {
        return;
    }
    const Vector3 offset = *point - headTransform.position();
    const float distance = glm::length(offset);
    // Written as a negated test so that a NaN distance is refused too, along with a point at the
    // head itself, which has no direction.
    if (!(distance > 1e-4f) || distance > m_MaxDistance) {
        return;
    }
    const Transform* parent = headTransform.parent();
    // Built from base_, not the head's present rotation, which may already contain our turn and
    // would feed it back into the angles.
    const Quaternion frame = (parent ? parent->rotation() : kIdentity) * base_;
    const Vector3 local = glm::inverse(frame) * offset;
    const float wantedYaw = std::atan2(local.x, local.z) * kRad2Deg;
    // Tested before clamping: a point at 100 degrees still turns the head to the 70 degree limit,
    // while one at 150 is dropped.
    if (std::abs(wantedYaw) > m_GiveUpAngle) {
        return;
    }
    const float wantedPitch = std::atan2(local.y, std::hypot(local.x, local.z)) * kRad2Deg;
    yaw = std::clamp(wantedYaw, -m_MaxYaw, m_MaxYaw);
    pitch = std::clamp(wantedPitch, -m_MaxPitchDown, m_MaxPitchUp);
}

void HeadLook::approach(Transform& headTransform, float yaw, float pitch, float dt) {
    // The exponential keeps the easing speed independent of frame rate: at rate 6 and a 1/60 s
    // frame the share is about 0.095. It stays below 1 for ordinary steps, so the turn does not
    // overshoot.
    const float share = 1.0f - std::exp(-m_Speed * dt);
    yaw_ = Lerp(yaw_, yaw, share);
    pitch_ = Lerp(pitch_, pitch, share);
    const float yawRad = yaw_ * kDeg2Rad;
    const float pitchRad = pitch_ * kDeg2Rad;
    const Vector3 look(std::cos(pitchRad) * std::sin(yawRad), std::sin(pitchRad),
                       std::cos(pitchRad) * std::cos(yawRad));
    // Multiplied on the right of base_, so the turn is made in the head's own axes. It is also
    // remembered, so refreshBase can tell our pose from a new one.
    written_ = base_ * LookRotation(look, vec3::up);
    headTransform.setLocalRotation(written_);
}

}  // namespace platform
