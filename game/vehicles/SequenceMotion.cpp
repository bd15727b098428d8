/*
 * Moves and turns figures and doors by one frame's share per call, so a motion takes repeated
 * calls to finish; moveTo and atPoint work from the same parent-frame target, so arrival is judged
 * by the numbers the motion steers to.
 */
#include "game/vehicles/SequenceMotion.h"

#include "platform/anim/Animator.h"
#include "platform/math/Math.h"

namespace game::sequence {
namespace {

struct Pose {
    platform::Vector3 position;
    platform::Quaternion rotation;
};

// The pose of `point` as `mover`'s local position and rotation would give it. Small numbers
// near the vehicle instead of city coordinates, so "exactly on the point" can hold.
Pose targetInParentFrame(const platform::Transform& mover, const platform::Transform& point) {
    const platform::Transform* parent = mover.parent();
    if (!parent) {
        return {point.position(), point.rotation()};
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    return {parent->InverseTransformPoint(point.position()),
            glm::inverse(parent->rotation()) * point.rotation()};
}

}  // namespace

float normalizedTime(const platform::Animator* animator) {
    return animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}

void advance(platform::Animator* animator, const char* parameter, float value) {
    if (!animator) {
        return;
    }
    animator->SetFloat(parameter, value);
    // The empty name makes Play rewind whatever state is current on layer 0, which also drops a
    // transition under way there.
    animator->Play("", 0, 0.0f);
}

void moveTo(platform::Transform& mover, const platform::Transform& point, float dt) {
    const Pose target = targetInParentFrame(mover, point);
    // A 0.02 s frame covers at most 0.06 m and 5 degrees. Either part can finish first, so atPoint
    // tests both.
    mover.setLocalPosition(
        platform::MoveTowards(mover.localPosition(), target.position, kMoveSpeed * dt));
    mover.setLocalRotation(
        platform::RotateTowards(mover.localRotation(), target.rotation, kTurnSpeed * dt));
}

bool atPoint(const platform::Transform& mover, const platform::Transform& point) {
    const Pose target = targetInParentFrame(mover, point);
    return platform::Approximately(mover.localPosition(), target.position) &&
           platform::Approximately(mover.localRotation(), target.rotation);
}

void swingDoor(platform::Transform& door, float angle, float degreesPerSecond, float dt) {
    // The target is absolute, so repeated calls settle on it instead of adding up.
    door.setLocalRotation(platform::RotateTowards(door.localRotation(),
                                                  platform::AngleAxis(angle, platform::vec3::up),
                                                  degreesPerSecond * dt));
}

void levelKeepingHeading(platform::Transform& figure) {
    figure.setEulerAngles(platform::Vector3(0.0f, figure.eulerAngles().y, 0.0f));
}

}  // namespace game::sequence
