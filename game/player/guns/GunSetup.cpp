/*
 * Builds the templates that shots spawn and fits launchers and controllers to the player and to
 * armed characters. The templates hold factories, so their objects come into being only when a
 * factory is run with a world. Both character set-ups follow one path: a launcher object placed at
 * its muzzle, tuning from the gun table, then a controller on the parent once the launchers below
 * it exist. Each gun set-up receives the same effects record and copies the bullet template from
 * it into its launchers.
 */
#include "game/player/guns/GunSetup.h"

#include <string>

#include "game/player/guns/Damage.h"
#include "game/player/guns/GunHanddle.h"
#include "game/player/guns/WeaponController.h"
#include "game/player/guns/WeaponLauncher.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/kits/weapons/Projectile.h"
#include "platform/kits/weapons/TargetFinder.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Primitives.h"

namespace game {

namespace {

// Template names carry a "shot." prefix: the shared pool tells templates apart by name. An
// effect with a sound plays it each time the pool hands the effect out (it is switched on).
platform::Prefab effectPrefab(const char* name, const char* look, const char* sound = nullptr) {
    // The lambda copies the pointers, not the text, so all three strings must outlive the
    // template; the string literals passed in this file do.
    return platform::Prefab{name,
                            [name, look, sound](platform::World& world) -> platform::GameObject& {
                                platform::GameObject& object = world.CreateGameObject(name);
                                object.setLayer(platform::kIgnoreRaycastLayer);
                                object.AddComponent<platform::ParticleEffect>(look);
                                // Audio is looked up when the object is built, not when the
                                // template is made. An effect built in a world without audio
                                // simply gets no source.
                                auto* audio = world.services().find<platform::AudioSystem>();
                                if (sound && audio) {
                                    auto& source = object.AddComponent<platform::AudioSource>();
                                    source.clip = audio->clip(sound);
                                    source.playOnAwake = true;
                                }
                                return object;
                            }};
}

platform::GameObject& makeLauncherObject(platform::GameObject& parent, const std::string& name,
                                         platform::Transform* muzzle) {
    platform::GameObject& object = parent.world().CreateGameObject(name, &parent.transform());
    // The position is copied once and the rotation is not, so afterwards the launcher moves with
    // its parent rather than with the muzzle. Without a muzzle it stays where it was created.
    if (muzzle) {
        object.transform().setPosition(muzzle->position());
    }
    return object;
}

}  // namespace

void installWeaponServices(platform::World& world) {
    platform::ObjectPool::install(world);
    platform::TargetFinder::install(world);
}

GunEffects makeGunEffects() {
    GunEffects effects;
    effects.muzzle = effectPrefab("shot.MuzzleFlash", "MuzzleFlash");
    effects.blood = effectPrefab("shot.Blood", "Blood");
    effects.sparks = effectPrefab("shot.HitSparks", "HitSparks", "bullet_impact.wav");
    // Mesh and material are made once and captured, so all tracers share them; changing the
    // material on one would change the look of all.
    const auto tracerMesh = platform::shareMesh(platform::primitives::box({0.03f, 0.03f, 0.5f}));
    auto tracerLook = platform::makeMaterial({1.0f, 0.85f, 0.4f, 1.0f}, "tracer");
    tracerLook->unlit = true;
    // Blood and sparks are captured as copies, because `effects` is a local that is gone when the
    // factory runs. Both must therefore be filled in above, and replacing them later in the
    // returned record does not alter what bullets carry.
    effects.bullet = platform::Prefab{
        "shot.Bullet",
        [tracerMesh, tracerLook, blood = effects.blood,
         sparks = effects.sparks](platform::World& world) -> platform::GameObject& {
            platform::GameObject& object = world.CreateGameObject("shot.Bullet");
            object.setLayer(platform::kIgnoreRaycastLayer);
            object.AddComponent<platform::Projectile>();
            Damage& damage = object.AddComponent<Damage>();
            // The order matters: index 0 is the effect for a hurt player, index 1 the one for a
            // vehicle hit.
            damage.Effect = {blood, sparks};
            auto& look = object.AddComponent<platform::MeshRenderer>(tracerMesh, tracerLook);
            look.castShadows = false;
            return object;
        }};
    return effects;
}

void applyGunTuning(WeaponLauncher& launcher, const GunTuning& tuning) {
    launcher.ispistol = tuning.pistol;
    // The launcher adds this value twice between shots, so the assault rifle's 0.06 gives more
    // than 0.12 seconds from one shot to the next.
    launcher.FireRate = tuning.fireRate;
    launcher.Spread = tuning.spread;
    // A shot takes one round however many projectiles it sends: the shotgun's 6 rounds of 6
    // pellets make 36 projectiles a magazine.
    launcher.NumBullet = tuning.pellets;
    launcher.AmmoMax = tuning.magazine;
    launcher.Ammo = tuning.magazine;
    launcher.ReloadTime = tuning.reloadTime;
    launcher.ForceShoot = tuning.force;
    platform::AudioSystem* audio = launcher.world().services().find<platform::AudioSystem>();
    // Everything that decides how the gun shoots is already set by now, so a world without audio
    // still gets a working, silent gun.
    if (!audio) {
        return;
    }
    launcher.SoundGun = {audio->clip(tuning.sound)};
    launcher.SoundReloading = audio->clip("gun_reload.wav");
    // An existing source is reused, so tuning the same launcher again does not pile up sources.
    auto* source = launcher.GetComponent<platform::AudioSource>();
    if (!source) {
        source = &launcher.gameObject().AddComponent<platform::AudioSource>();
    }
    source->playOnAwake = false;
    source->pitch = tuning.pitch;
    source->volume = tuning.volume;
}

PlayerGuns installPlayerGuns(platform::GameObject& character,
                             std::span<const platform::Ref<platform::Transform>> muzzles,
                             const GunEffects& effects,
                             platform::Ref<platform::TouchController> touch) {
    platform::World& world = character.world();
    PlayerGuns made;
    platform::GameObject& weapons = world.CreateGameObject("Weapons", &character.transform());
    for (std::size_t k = 0; k < effects.guns.player.size(); ++k) {
        const GunTuning& tuning = effects.guns.player[k];
        // A short list and an empty reference both end as null. With three muzzles, guns 3 and 4
        // take this path and fire from their launchers.
        platform::Transform* muzzle = k < muzzles.size() ? muzzles[k].get() : nullptr;
        platform::GameObject& object =
            makeLauncherObject(weapons, std::string("Launcher.") + tuning.name, muzzle);
        WeaponLauncher& launcher = object.AddComponent<WeaponLauncher>();
        applyGunTuning(launcher, tuning);
        launcher.Missile = effects.bullet;
        if (muzzle) {
            launcher.MissileOuter = {muzzle};
        }
        // Pushed in loop order, so position k here is gun index k in the tuning table.
        made.launchers.emplace_back(&launcher);
    }
    // Switched off while it is fitted, so that it wakes (and collects its launchers and reads
    // the owned guns) only once it is the player's, also when built outside a scene load.
    weapons.SetActive(false);
    WeaponController& controller = weapons.AddComponent<WeaponController>();
    // Both fields must be set before the object is switched on, since waking takes the player's
    // path only when `isPlayer` is true.
    controller.isPlayer = true;
    controller.touchControl = touch;
    weapons.SetActive(true);
    made.controller = &controller;
    // Comes after the controller because the input's Start searches the character's children for
    // one.
    made.input = &character.AddComponent<GunHanddle>();
    return made;
}

CharacterGun installCharacterGun(platform::GameObject& character, platform::Transform* muzzle,
                                 const GunEffects& effects) {
    platform::World& world = character.world();
    platform::GameObject& weapons = world.CreateGameObject("Weapon", &character.transform());
    platform::GameObject& object = makeLauncherObject(weapons, "Launcher", muzzle);
    WeaponLauncher& launcher = object.AddComponent<WeaponLauncher>();
    applyGunTuning(launcher, effects.guns.character);
    // Frees the gun from the shared ammunition count and first-shot delay and has it aim at its
    // target. It still spends its own magazine.
    launcher.isAIWeapon = true;
    launcher.Missile = effects.bullet;
    launcher.Muzzle = effects.muzzle;
    launcher.MuzzleLifeTime = 0.2f;
    launcher.boolParticle = effects.blood;
    if (muzzle) {
        launcher.MissileOuter = {muzzle};
    }
    weapons.SetActive(false);
    WeaponController& controller = weapons.AddComponent<WeaponController>();
    // Set while the object is off, so the tag is in place when the controller wakes.
    controller.TargetTag = {"Player"};
    weapons.SetActive(true);
    return {&controller, &launcher};
}

}  // namespace game
