#pragma once

#include "game/vehicles/PlayerCarStatus.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace platform

namespace game {

/// A story passenger: switched on at a pick-up point with the car's passenger door, seat and
/// door zone, walks to the door, gets in and switches itself off for the ride; switched on
/// again at the drop-off point, gets out and is removed 10 s after shutting the door. The
/// car is held still while the passenger gets out and kept from clean-up during the ride.
class AIPassenger : public platform::Behaviour {
  public:
    using PlayerCarStatus = game::PlayerCarStatus;

    platform::Ref<platform::Animator> animator;          ///< the passenger's animator (scene)
    platform::Ref<platform::Transform> doorPoint;        ///< the car's passenger door hinge
    platform::Ref<platform::Rigidbody> rigidBody;        ///< the passenger's body (scene)
    platform::Ref<platform::NavMeshAgent> navMeshAgent;  ///< walks it to the door (scene)
    platform::Ref<platform::Transform> sitPoint;         ///< the car's passenger seat point
    platform::Ref<platform::Transform> triggerHandle;    ///< the passenger door zone point
    bool isStop = false;                                 ///< at the door: the car sequence runs
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;  ///< current step
    bool isRun = false;                                       ///< getting out has started
    bool isDestroy = false;                                   ///< removal is scheduled

    /// Takes the capsule collider the sequence switches.
    void Awake() override;
    /// Each switch-on: the body is free; walking to the car during a ride, else root motion.
    void OnEnable() override;
    /// Walks to the door, or runs one step of the sequence once there.
    void Update() override;
    /// The passenger door's trigger stops the walk.
    void OnTriggerEnter(platform::Collider& other) override;

    /// One step of the car sequence.
    void GetinCar();
    /// Removes the passenger 10 s from now.
    void DestroyObject();

    const platform::OperationTable* operations() const override;

  private:
    void sitEnd();
    void closeDoor(float dt);
    /// Where the walk heads now: the door, or a corner of the car on the way round it.
    platform::Vector3 wayToDoor(const platform::Transform& door) const;
    platform::Rigidbody* carBody() const;
    void setClearDistance(float metres) const;

    platform::Ref<platform::CapsuleCollider> capsule_;  // off while boarding and riding
};

}  // namespace game
