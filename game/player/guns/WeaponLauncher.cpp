#include "game/player/guns/WeaponLauncher.h"

#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"
#include "platform/kits/weapons/ObjectPool.h"

namespace game {

void WeaponLauncher::Start() {
    platform::WeaponLauncher::Start();
    findTarget();
}

void WeaponLauncher::findTarget() {
    if (isAIWeapon && !TargetTag.empty()) {
        AITargetFinder = world().FindWithTag(TargetTag[0]);
    }
}

void WeaponLauncher::Update() {
    if (GlobalConstant::isPause || GlobalConstant::isguide || GlobalConstant::isGameOver) {
        return;
    }
    platform::WeaponLauncher::Update();
}

void WeaponLauncher::Shoot() {
    if (!isAIWeapon && GlobalConstant::isGameOver) {
        return;  // nor the on-screen shoot flag that the controllers' routine follows
    }
    // Every attempt of every launcher counts down the one shared first-shot delay.
    GlobalConstant::firtFireTime -= time().deltaTime;
    if (InfinityAmmo) {
        Ammo = 1;
    } else if (Ammo < 1) {
        return;
    }
    if (!isAIWeapon && GlobalConstant::ammoCount < 1) {
        GlobalConstant::isAmmoOut = true;
        return;
    }
    if (!(GlobalConstant::firtFireTime < 0.0f || isAIWeapon)) {
        return;
    }
    GlobalConstant::runOnFire = true;
    if (!(nextFireTime + FireRate < now())) {
        return;
    }
    shakeCamera();
    nextFireTime = now();
    --Ammo;
    if (!isAIWeapon) {
        --GlobalConstant::ammoCount;
        GlobalConstant::isFireing = true;
    }
    const Barrel barrel = nextBarrel();
    showMuzzle(barrel);
    for (int i = 0; Missile && i < NumBullet; ++i) {
        fireMissile(barrel, aimAndHurt());
    }
    ejectShell();
    playGunSound();
    // With nextFireTime at now plus FireRate and the test above adding FireRate again, two
    // shots of one launcher are at least twice FireRate apart.
    nextFireTime += FireRate;
}

void WeaponLauncher::onReloadStarted() {
    if (!isAIWeapon) {
        GlobalConstant::isReloadingTime = true;
    }
}

void WeaponLauncher::onReloadFinished() {
    if (!isAIWeapon) {
        GlobalConstant::isReloadingTime = false;
    }
}

platform::Vector3 WeaponLauncher::aimAndHurt() {
    if (!isAIWeapon) {
        return spreadDirection();
    }
    if (!AITargetFinder) {
        // Characters that started before the player was placed find the player now.
        findTarget();
    }
    platform::GameObject* target = AITargetFinder.get();
    if (!target) {
        return transform().forward();
    }
    platform::Transform& targetTransform = target->transform();
    const bool hasChild = targetTransform.childCount() > 0;
    if (GlobalConstant::playerHealth > 0.0f &&
        (GlobalConstant::isOnBike || (hasChild && !GlobalConstant::isOnVehicle))) {
        GlobalConstant::playerHealth -= GlobalConstant::HpDecRatioPlayer;
        platform::ObjectPool* pool = world().services().find<platform::ObjectPool>();
        if (pool && hasChild && boolParticle) {
            platform::Transform& child = targetTransform.GetChild(0);
            pool->Spawn(boolParticle, child.position(), child.rotation(), kBloodLifeTime,
                        &targetTransform);
        }
    }
    const platform::Vector3 toTarget = targetTransform.position() - transform().position();
    return glm::length(toTarget) > 0.0f ? platform::Normalized(toTarget) : transform().forward();
}

}  // namespace game
