#pragma once

#include <span>
#include <vector>

#include "game/player/guns/GunTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/TouchController.h"

namespace platform {
class World;
}

namespace game {

class GunHanddle;
class WeaponController;
class WeaponLauncher;

/// The templates guns spawn through the shared pool, and the tuning each gun is fitted with.
struct GunEffects {
    platform::Prefab bullet;  ///< a tracer with the kit's projectile and the game's damage
    platform::Prefab muzzle;  ///< muzzle flash of characters' guns
    platform::Prefab blood;   ///< where a shot hurts the player (also the damage's Effect[0])
    platform::Prefab sparks;  ///< where a shot hits a vehicle (the damage's Effect[1])
    GunTable guns;            ///< rates, magazines, spread and sound of every gun
};

/// What the player's gun set-up made, for the scene to wire.
struct PlayerGuns {
    platform::Ref<WeaponController> controller;            ///< on the "Weapons" child
    std::vector<platform::Ref<WeaponLauncher>> launchers;  ///< by gun index
    platform::Ref<GunHanddle> input;                       ///< on the character's root
};

/// What an armed character's gun set-up made.
struct CharacterGun {
    platform::Ref<WeaponController> controller;  ///< for the character's `weapon` field
    platform::Ref<WeaponLauncher> launcher;
};

/// The world services guns rely on: the shared object pool and the shared target finder.
void installWeaponServices(platform::World& world);
/// The bullet, muzzle-flash, blood and spark templates.
GunEffects makeGunEffects();
/// Fits `launcher` with `tuning`: rates, spread, magazine (full), reload, force, and the gun
/// sound on an audio source of its own when the world has audio.
void applyGunTuning(WeaponLauncher& launcher, const GunTuning& tuning);
/// The player's guns under `character`: a "Weapons" child with the player's weapon
/// controller (touch zone 2 of `touch` is its switch-to-gun button) and one launcher per gun
/// index, tuned by `effects.guns.player`, firing from `muzzles[k]` (the gun models' barrel tips; a
/// missing one fires from the launcher), and the gun input on the character. The player's muzzle
/// flashes belong to the gun models, so these launchers show none of their own.
PlayerGuns installPlayerGuns(platform::GameObject& character,
                             std::span<const platform::Ref<platform::Transform>> muzzles,
                             const GunEffects& effects,
                             platform::Ref<platform::TouchController> touch);
/// An armed pedestrian's or police officer's gun under `character`: a weapon controller
/// aimed at the player and one non-player launcher tuned by `effects.guns.character`, firing
/// from `muzzle` (or itself).
CharacterGun installCharacterGun(platform::GameObject& character, platform::Transform* muzzle,
                                 const GunEffects& effects);

}  // namespace game
