#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace platform {

class AudioClip;
class AudioSource;
class Rigidbody;

/// One gun of the weapon kit: a magazine that empties and reloads, a fire rate, a spread,
/// barrels used in turn, projectiles pushed out of the barrel, muzzle flashes and shells shown
/// through the shared object pool, a kick of the camera and gun sounds. `Shoot` is one pull of
/// the trigger; a game with its own firing rules overrides it and builds it from the
/// protected steps below. Sounds play through an `AudioSource` on the launcher's object when
/// the world has audio.
class WeaponLauncher : public Behaviour {
  public:
    // Firing
    float FireRate = 0.1f;       ///< seconds between shots
    float Spread = 1.0f;         ///< random aim error: up to Spread/100 on each axis
    float ForceShoot = 8000.0f;  ///< newtons (over one physics step) pushing a projectile out
    int NumBullet = 1;           ///< projectiles per shot
    int Ammo = 10;               ///< rounds left in the magazine
    int AmmoMax = 10;            ///< magazine size
    bool InfinityAmmo = false;   ///< the magazine never runs out
    float ReloadTime = 1.0f;     ///< seconds to refill an empty magazine
    // Parts
    Prefab Missile;                            ///< projectile template
    float MissileLifeTime = 3.0f;              ///< seconds a projectile may fly at most
    std::vector<Ref<Transform>> MissileOuter;  ///< barrels, used in turn (none: the launcher)
    Prefab Muzzle;                             ///< muzzle-flash template, shown on the barrel
    float MuzzleLifeTime = 2.0f;               ///< seconds a muzzle flash stays
    Prefab Shell;                              ///< spent-case template
    float ShellLifeTime = 4.0f;                ///< seconds a shell stays
    Ref<Transform> ShellOuter;                 ///< where shells leave (none: the launcher)
    float ShellOutForce = 300.0f;              ///< newtons throwing a shell out sideways
    Vector3 ShakeForce{0.0f, 1.0f, 0.0f};      ///< camera kick per shot
    // Sounds
    std::vector<std::shared_ptr<const AudioClip>> SoundGun;  ///< one picked at random per shot
    std::shared_ptr<const AudioClip> SoundReloading;         ///< when a reload starts
    std::shared_ptr<const AudioClip> SoundReloaded;          ///< when it is done
    // Aiming
    std::vector<std::string> TargetTag;  ///< valid targets, handed over by the controller
    bool ShowCrosshair = false;  ///< handed over by the controller for the scene's crosshair
    bool LockOn = false;         ///< aim at the target finder's pick while current
    float LockRange = 100.0f;    ///< metres the lock reaches
    float LockAngle = 20.0f;     ///< degrees off the launcher's forward it reaches
    Ref<GameObject> target;      ///< the locked target, when `LockOn`
    // State
    Ref<GameObject> Owner;          ///< the character carrying the gun (the hierarchy's root)
    bool OnActive = false;          ///< the controller's current launcher
    bool Reloading = false;         ///< the magazine is being refilled
    float ReloadingProcess = 0.0f;  ///< 1 when a reload starts, down to 0 when it is done
    float nextFireTime = 0.0f;      ///< game time of the last shot
    int currentOuter = 0;           ///< index of the barrel used next

    ~WeaponLauncher() override;

    /// One pull of the trigger: fires when the magazine holds a round and the fire rate
    /// allows.
    virtual void Shoot();

    void Start() override;
    /// Locks on (when asked) and runs the magazine reload.
    void Update() override;

  protected:
    /// A barrel's pose at the moment of a shot.
    struct Barrel {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Transform* transform = nullptr;
    };

    /// The game clock in seconds, as `nextFireTime` counts it.
    float now() const;
    /// The barrel to fire from, advancing `currentOuter` (wrapping to 0).
    Barrel nextBarrel();
    /// The launcher's forward direction with the random spread.
    Vector3 spreadDirection();
    /// Shows the muzzle flash on the barrel.
    void showMuzzle(const Barrel& barrel);
    /// Spawns one projectile at the barrel facing `direction`, hands it the owner and target
    /// tags and sends it off with the owner's velocity and `ForceShoot`.
    GameObject* fireMissile(const Barrel& barrel, const Vector3& direction);
    /// Throws out a spent case.
    void ejectShell();
    /// Plays one of `SoundGun`.
    void playGunSound();
    /// Kicks the camera by `ShakeForce`.
    void shakeCamera();
    /// Starts, runs and finishes the magazine reload.
    void updateReload();
    /// Called when a reload starts and when it is done; the kit does nothing more.
    virtual void onReloadStarted() {}
    virtual void onReloadFinished() {}

  private:
    GameObject* spawn(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                      float lifeTime, Transform* parent);
    void play(const std::shared_ptr<const AudioClip>& clip);

    Ref<AudioSource> audio_;
    Ref<Rigidbody> ownerBody_;
    float reloadStart_ = 0.0f;
};

}  // namespace platform
