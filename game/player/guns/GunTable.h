#pragma once

#include <array>
#include <string>

namespace game {

/// The tuning of one gun. The defaults are those of a plain pistol.
struct GunTuning {
    const char* name = "Pistol";           ///< display name (the models of the same index too)
    bool pistol = true;                    ///< held one-handed, with the pistol aiming pose
    float fireRate = 0.2f;                 ///< FireRate: shots are at least twice this apart
    float spread = 1.0f;                   ///< aim error, Spread/100 per axis
    int pellets = 1;                       ///< projectiles per shot (NumBullet)
    int magazine = 12;                     ///< rounds per magazine (AmmoMax)
    float reloadTime = 1.5f;               ///< seconds to refill the magazine
    float force = 8000.0f;                 ///< newtons (over one step) pushing each projectile
    std::string sound = "gun_pistol.wav";  ///< clip in the sound folder
    float pitch = 1.0f;                    ///< playback speed, so guns sharing a clip sound apart
    float volume = 1.0f;                   ///< loudness of the clip
};

/// The five player guns, in gun-index order (the store's items 0 to 4, the gun models and the
/// launchers below the player's weapon controller). Two pistols and three long guns. The
/// scene reads their tuning from `assets/guns.json`; these are its built-in values.
inline const std::array<GunTuning, 5> kPlayerGuns{{
    {"Pistol", true, 0.20f, 1.5f, 1, 12, 1.2f, 8000.0f, "gun_pistol.wav", 1.00f, 0.8f},
    {"Revolver", true, 0.35f, 0.8f, 1, 6, 1.8f, 10000.0f, "gun_pistol.wav", 0.80f, 1.0f},
    {"AssaultRifle", false, 0.06f, 3.0f, 1, 30, 2.0f, 8000.0f, "gun_rifle.wav", 1.15f, 0.8f},
    {"Shotgun", false, 0.45f, 8.0f, 6, 6, 2.8f, 6000.0f, "gun_rifle.wav", 0.75f, 1.0f},
    {"SniperRifle", false, 0.60f, 0.2f, 1, 5, 2.5f, 14000.0f, "gun_rifle.wav", 0.60f, 1.0f},
}};

/// The gun of armed pedestrians and police.
inline const GunTuning kCharacterGun{"Pistol",         true, 0.40f, 0.0f, 1, 8, 1.5f, 8000.0f,
                                     "gun_pistol.wav", 0.9f, 0.6f};

/// Every gun a scene fits: the player's five by gun index and the characters' one.
struct GunTable {
    std::array<GunTuning, 5> player = kPlayerGuns;  ///< by gun index
    GunTuning character = kCharacterGun;            ///< armed pedestrians' and police's
};

}  // namespace game
