#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Animator;
class NavMeshAgent;
}  // namespace platform

namespace game {

/// A simple walker: its agent walks it to random points nearby, a new one within 20 m each
/// time it arrives; kicked or punched, it turns and walks to the player.
class NavmeshController : public platform::Behaviour {
  public:
    platform::Ref<platform::NavMeshAgent> agent;   ///< fetched at start
    platform::Ref<platform::Animator> h_animator;  ///< fetched at start
    platform::Ref<platform::Transform> player;     ///< found by the tag "Player" when kicked
    bool isAttack = false;                         ///< set when kicked

    /// Fetches its parts and gives a standing agent a first destination within 10 m.
    void Start() override;
    /// Gives an agent that arrived a new destination within 20 m.
    void Update() override;
    /// A live "fightingOrgan" collider: "KickHit", then the walker goes for the player.
    void OnTriggerEnter(platform::Collider& other) override;

    /// A random reachable point within `radius` (the world origin when there is none).
    platform::Vector3 RandomNavmeshLocation(float radius);
    /// "isAttack" ← `h_attack`, "isRun" ← its opposite.
    void AttackAnimControl(bool h_attack);
};

}  // namespace game
