#pragma once

#include "platform/core/Object.h"

namespace platform {
class Collider;
class NavMeshObstacle;
class Rigidbody;
class ThirdPersonCharacter;
}  // namespace platform

namespace game {

class ThirdPersonUserControl;

/// The player's own parts that are switched off while seated in a vehicle.
struct CharacterComponents {
    platform::Ref<platform::Rigidbody> myRigidbody;                        ///< the player's body
    platform::Ref<platform::Collider> myCollider;                          ///< its collider
    platform::Ref<platform::NavMeshObstacle> myNavMeshObstacle;            ///< its nav obstacle
    platform::Ref<platform::ThirdPersonCharacter> myThirdPersonCharacter;  ///< the motor
    platform::Ref<ThirdPersonUserControl> myThirdPersonUserControl;        ///< on-foot input
};

}  // namespace game
