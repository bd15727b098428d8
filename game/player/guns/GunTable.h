#pragma once

#include <array>

namespace game {

/// The tuning of one gun.
struct GunTuning {
    const char* name;   ///< display name (the models of the same index carry it too)
    bool pistol;        ///< held one-handed, with the pistol aiming pose
    float fireRate;     ///< FireRate: shots of one gun are at least twice this apart
    float spread;       ///< aim error, Spread/100 per axis
    int pellets;        ///< projectiles per shot (NumBullet)
    int magazine;       ///< rounds per magazine (AmmoMax)
    float reloadTime;   ///< seconds to refill the magazine
    float force;        ///< newtons (over one physics step) pushing each projectile out
    const char* sound;  ///< clip in the sound folder
    float pitch;        ///< playback speed of the clip, so guns sharing a clip sound apart
    float volume;       ///< loudness of the clip
};

/// The five player guns, in gun-index order (the store's items 0 to 4, the gun models and the
/// launchers below the player's weapon controller). Two pistols and three long guns.
inline constexpr std::array<GunTuning, 5> kPlayerGuns{{
    {"Pistol", true, 0.20f, 1.5f, 1, 12, 1.2f, 8000.0f, "gun_pistol.wav", 1.00f, 0.8f},
    {"Revolver", true, 0.35f, 0.8f, 1, 6, 1.8f, 10000.0f, "gun_pistol.wav", 0.80f, 1.0f},
    {"AssaultRifle", false, 0.06f, 3.0f, 1, 30, 2.0f, 8000.0f, "gun_rifle.wav", 1.15f, 0.8f},
    {"Shotgun", false, 0.45f, 8.0f, 6, 6, 2.8f, 6000.0f, "gun_rifle.wav", 0.75f, 1.0f},
    {"SniperRifle", false, 0.60f, 0.2f, 1, 5, 2.5f, 14000.0f, "gun_rifle.wav", 0.60f, 1.0f},
}};

/// The gun of armed pedestrians and police.
inline constexpr GunTuning kCharacterGun{"Pistol",         true, 0.40f, 0.0f, 1, 8, 1.5f, 8000.0f,
                                         "gun_pistol.wav", 0.9f, 0.6f};

}  // namespace game
