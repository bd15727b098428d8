/*
 * Runs one gun from trigger to reload. Shoot checks ammunition and fire rate, then picks a barrel,
 * spawns the projectiles and adds the flash, shell, shake and sound. Update refreshes the locked
 * target and drives updateReload, which refills the magazine once Ammo falls below 1. Start must
 * run first, as it finds the owner, its rigid body and the audio source that the firing steps use.
 */
#include "platform/kits/weapons/WeaponLauncher.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/weapons/CameraShake.h"
#include "platform/kits/weapons/Damage.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/kits/weapons/Projectile.h"
#include "platform/kits/weapons/TargetFinder.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

WeaponLauncher::~WeaponLauncher() = default;

void WeaponLauncher::Shoot() {
    if (InfinityAmmo) {
        // Topped up ahead of the check, so an empty magazine cannot refuse the shot.
        Ammo = 1;
    }
    // Reloading is not tested here; an empty Ammo count is what blocks the trigger. With FireRate
    // 0.1 and a last shot at 2.0 s, a pull at 2.05 s is refused and one at 2.15 s fires.
    if (Ammo < 1 || !(nextFireTime + FireRate < now())) {
        return;
    }
    nextFireTime = now();
    --Ammo;
    shakeCamera();
    // Taken once per pull, so all NumBullet projectiles leave the same barrel.
    const Barrel barrel = nextBarrel();
    showMuzzle(barrel);
    // Without a Missile template no projectile appears, yet the pull still costs a round and plays
    // its effects.
    for (int i = 0; i < NumBullet && Missile; ++i) {
        // A locked shot flies straight at the target without spread. With no target, each
        // projectile draws its own random error.
        GameObject* locked = LockOn ? target.get() : nullptr;
        const Vector3 direction = locked
                                      ? Normalized(locked->transform().position() - barrel.position)
                                      : spreadDirection();
        fireMissile(barrel, direction);
    }
    ejectShell();
    playGunSound();
}

void WeaponLauncher::Start() {
    Owner = &transform().root().gameObject();
    // Looked up on the root object itself; without a body there, shots inherit no velocity.
    ownerBody_ = Owner->GetComponent<Rigidbody>();
    if (world().services().find<AudioSystem>()) {
        AudioSource* source = GetComponent<AudioSource>();
        if (!source) {
            source = &gameObject().AddComponent<AudioSource>();
            source->playOnAwake = false;
        }
        // Left unset in a world without audio, which turns play into a no-op.
        audio_ = source;
    }
    if (!world().services().find<TargetFinder>()) {
        Log::Warning("WeaponLauncher " + name() + ": the shared target finder is missing");
    }
}

void WeaponLauncher::Update() {
    if (LockOn && OnActive) {
        TargetFinder* finder = world().services().find<TargetFinder>();
        target = finder ? finder->FindTarget(transform().position(), transform().forward(),
                                             TargetTag, LockRange, LockAngle)
                        : nullptr;
    }
    // Runs for launchers that are not current as well, so a gun put away finishes its reload.
    updateReload();
}

float WeaponLauncher::now() const {
    return static_cast<float>(time().time);
}

WeaponLauncher::Barrel WeaponLauncher::nextBarrel() {
    Transform* barrel = &transform();
    if (!MissileOuter.empty()) {
        // currentOuter is public and the list may shrink, so the index is checked before use.
        if (currentOuter < 0 || currentOuter >= static_cast<int>(MissileOuter.size())) {
            currentOuter = 0;
        }
        if (Transform* outer = MissileOuter[static_cast<std::size_t>(currentOuter)].get()) {
            barrel = outer;
        }
        // Advances past an empty slot too; that shot leaves from the launcher itself. Two barrels
        // give 0, 1, 0, 1.
        currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
    }
    return {barrel->position(), barrel->rotation(), barrel};
}

Vector3 WeaponLauncher::spreadDirection() {
    // Spread 1 gives s = 0.01, which tilts the unit forward vector by about one degree at most.
    const float s = Spread / 100.0f;
    Random& random = world().random();
    const Vector3 error{random.Range(-s, s), random.Range(-s, s), random.Range(-s, s)};
    return Normalized(transform().forward() + error);
}

void WeaponLauncher::showMuzzle(const Barrel& barrel) {
    if (Muzzle) {
        // Parented to the barrel so the flash moves with the gun; projectiles and shells get no
        // parent.
        spawn(Muzzle, barrel.position, barrel.rotation, MuzzleLifeTime, barrel.transform);
    }
}

GameObject* WeaponLauncher::fireMissile(const Barrel& barrel, const Vector3& direction) {
    GameObject* shot =
        spawn(Missile, barrel.position, LookRotation(direction), MissileLifeTime, nullptr);
    if (!shot) {
        return nullptr;
    }
    const Vector3 inherited = ownerBody_ ? ownerBody_->velocity() : Vector3{0.0f};
    const Vector3 push = direction * ForceShoot;
    Projectile* projectile = nullptr;
    for (const auto& component : shot->components()) {
        if (auto* p = dynamic_cast<Projectile*>(component.get())) {
            p->Owner = Owner;
            p->TargetTag = TargetTag;
            // Every Projectile and Damage component receives owner and tags, but the first
            // Projectile found is the one launched. The owner is set before Launch, so the
            // shooter's own colliders are already excluded when the flight begins.
            projectile = projectile ? projectile : p;
        } else if (auto* d = dynamic_cast<Damage*>(component.get())) {
            d->Owner = Owner;
            d->TargetTag = TargetTag;
        }
    }
    if (projectile) {
        projectile->Launch(push, inherited);
    } else if (Rigidbody* body = shot->GetComponent<Rigidbody>()) {
        // A template without a Projectile gets the same start and push directly on its body.
        body->setVelocity(inherited);
        body->AddForce(push);
    }
    return shot;
}

void WeaponLauncher::ejectShell() {
    if (!Shell) {
        return;
    }
    Transform& from = ShellOuter ? *ShellOuter : transform();
    GameObject* shell = spawn(Shell, from.position(), from.rotation(), ShellLifeTime, nullptr);
    if (shell) {
        if (Rigidbody* body = shell->GetComponent<Rigidbody>()) {
            body->AddForce(from.right() * ShellOutForce);
        }
    }
}

void WeaponLauncher::playGunSound() {
    if (!SoundGun.empty()) {
        // The pick indexes SoundGun directly, so this relies on Range leaving out its upper bound.
        const int pick = world().random().Range(0, static_cast<int>(SoundGun.size()));
        play(SoundGun[static_cast<std::size_t>(pick)]);
    }
}

void WeaponLauncher::shakeCamera() {
    if (CameraShake* shake = CameraShake::current(world())) {
        shake->Shake(ShakeForce);
    }
}

void WeaponLauncher::updateReload() {
    // Reloading starts the timer once; later calls just advance it. A partly filled magazine does
    // not start a reload.
    if (!Reloading && Ammo < 1) {
        Reloading = true;
        reloadStart_ = now();
        ReloadingProcess = 1.0f;
        play(SoundReloading);
        onReloadStarted();
    }
    if (!Reloading) {
        return;
    }
    const float reload = ReloadTime > 0.0f ? ReloadTime : 0.0f;
    // Counts down: with a 2 s reload begun at 10 s, the value at 10.5 s is 0.75. A reload time of
    // zero or less skips the division and finishes in this same call.
    ReloadingProcess = reload > 0.0f ? (reloadStart_ + reload - now()) / reload : 0.0f;
    if (now() >= reloadStart_ + reload) {
        Reloading = false;
        ReloadingProcess = 0.0f;
        onReloadFinished();
        play(SoundReloaded);
        // Set after onReloadFinished, so an Ammo value written by that hook is overwritten.
        Ammo = AmmoMax;
    }
}

GameObject* WeaponLauncher::spawn(const Prefab& prefab, const Vector3& position,
                                  const Quaternion& rotation, float lifeTime, Transform* parent) {
    if (ObjectPool* pool = world().services().find<ObjectPool>()) {
        return pool->Spawn(prefab, position, rotation, lifeTime, parent);
    }
    GameObject* copy = world().Instantiate(prefab, position, rotation, parent);
    // Without a pool, a lifetime of zero or less leaves the copy in the world until something else
    // destroys it.
    if (copy && lifeTime > 0.0f) {
        world().Destroy(*copy, lifeTime);
    }
    return copy;
}

void WeaponLauncher::play(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && audio_) {
        audio_->PlayOneShot(clip);
    }
}

}  // namespace platform
