#include "game/player/guns/WeaponLauncher.h"

#include "game/cameras/CrosshairRay.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"
#include "platform/kits/weapons/ObjectPool.h"

namespace game {

namespace {

// A crosshair point closer than this ahead of the barrel (along the view) is not aimed at: it
// lies between the camera and the gun, and turning to it would fire sideways or backwards.
constexpr float kNearestAimAhead = 0.5f;

}  // namespace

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
    // Nor the on-screen shoot flag that the controllers' routine follows; and while a panel
    // pauses the game (the out-of-ammunition one among them), a trigger still held under it
    // would raise the signal and open the panel again every frame.
    if (!isAIWeapon && (GlobalConstant::isGameOver || GlobalConstant::isPause)) {
        return;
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
    if (!isAIWeapon) {
        aimAtCrosshair(barrel);
    }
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

// The player's shots go where the crosshair shows, not along the body's facing (which the
// aiming turn sets a little right of the view): the launcher turns to the point under the
// crosshair as seen from the barrel, pitch included, and the spread is added around that.
void WeaponLauncher::aimAtCrosshair(const Barrel& barrel) {
    const std::optional<CrosshairRay> ray = castMainCrosshairRay(world());
    if (!ray) {
        return;
    }
    platform::Vector3 line = ray->point() - barrel.position;
    if (glm::dot(line, ray->direction) < kNearestAimAhead) {
        line = ray->direction;
    }
    transform().setRotation(platform::LookRotation(platform::Normalized(line)));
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
    // On a bike the player can be hit whether or not the target has a child; otherwise a child is
    // required and the player must not be on a vehicle. Health is tested before the subtraction,
    // so it can end below 0: 1 minus 2 gives -1.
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
    // A target at the gun's own position gives no direction to normalize, so the shot goes
    // straight ahead.
    return glm::length(toTarget) > 0.0f ? platform::Normalized(toTarget) : transform().forward();
}

}  // namespace game
