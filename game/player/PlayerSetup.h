#pragma once

#include <memory>
#include <vector>

#include "game/player/FireMuzzulle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

namespace platform {
struct Material;
}  // namespace platform

namespace game {

class FightController;
class HealthController;
class SwimmingController;
class ThirdPersonUserControl;

/// What the scene author hands the player's components: the character's gun models and
/// flashes by gun index, strike sounds and kick variants, the coins of a money pickup, the
/// melee blood effect and the underwater sky.
struct PlayerWiring {
    std::vector<platform::Ref<platform::GameObject>> gunModels;           ///< by gun index
    std::vector<FireMuzzulle> muzzleFlashes;                              ///< by gun index
    std::vector<std::shared_ptr<const platform::AudioClip>> punchSounds;  ///< at least one
    std::vector<std::shared_ptr<const platform::AudioClip>> kickSounds;   ///< at least one
    std::vector<int> kickVariants{0, 1};                ///< the kicks drawn from (0 front, 1 side)
    std::vector<int> moneyPickupCoins{20, 30, 40};      ///< what one money bag may hold
    platform::Prefab blood;                             ///< shown where a melee hit lands
    platform::Ref<platform::Transform> bloodSpot;       ///< where it shows
    std::shared_ptr<platform::Material> underwaterSky;  ///< the sky shown in the water
};

/// The player components added to a character.
struct PlayerComponents {
    ThirdPersonUserControl* control = nullptr;
    FightController* fight = nullptr;
    HealthController* health = nullptr;
    SwimmingController* swimming = nullptr;
};

/// Adds player control, melee, health and swimming to `character` and wires them from
/// `wiring`. The character must already carry the tag "Player", a Rigidbody, a
/// CapsuleCollider, an Animator, the ThirdPersonCharacter motor and an AudioSource; each
/// missing part is logged. Add it while the scene is built, before the objects wake.
PlayerComponents addPlayerComponents(platform::GameObject& character, const PlayerWiring& wiring);

}  // namespace game
