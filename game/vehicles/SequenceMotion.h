#pragma once

#include "platform/core/Transform.h"

namespace platform {
class Animator;
}

namespace game {

/// The shared motions of the vehicle entry sequences (the player's and the passenger's).
namespace sequence {

/// How fast a figure walks and turns onto a point during a sequence.
inline constexpr float kMoveSpeed = 3.0f;    ///< metres per second
inline constexpr float kTurnSpeed = 250.0f;  ///< degrees per second

/// Normalised playback position of the animator's current state on layer 0 (0 without one).
float normalizedTime(const platform::Animator* animator);

/// Sets `parameter` to `value`, restarts the current state at 0.
void advance(platform::Animator* animator, const char* parameter, float value);

/// Moves `mover` toward `point` by at most `kMoveSpeed` × dt and turns it toward the point's
/// rotation by at most `kTurnSpeed` × dt. Worked out in the mover's parent frame, so a figure
/// held by a vehicle lands exactly on a point of that vehicle wherever the vehicle stands.
void moveTo(platform::Transform& mover, const platform::Transform& point, float dt);

/// Whether `mover` stands on `point`: position and rotation equal (engine tolerance), compared
/// in the mover's parent frame as `moveTo` works.
bool atPoint(const platform::Transform& mover, const platform::Transform& point);

/// Turns `door`'s local rotation toward `angle` degrees about its vertical axis by at most
/// `degreesPerSecond` × dt.
void swingDoor(platform::Transform& door, float angle, float degreesPerSecond, float dt);

/// Keeps the heading, levels pitch and roll.
void levelKeepingHeading(platform::Transform& figure);

}  // namespace sequence
}  // namespace game
