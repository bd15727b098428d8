#pragma once

namespace platform {
class TouchController;
}

namespace scenes {

/// Zone indices of the gameplay touch layout. The player's code switches the fist and gun
/// layouts by these numbers: the gun layout shows 0, 1 and 8 and hides 2, 5 and 6, the fist
/// layout the reverse; zone 2 is the switch-to-gun button.
enum GameplayZone : int {
    kZoneFire = 0,       ///< "Fire1", gun layout
    kZoneSwitchGun = 1,  ///< "switchGun" (next owned gun), gun layout
    kZoneToGun = 2,      ///< "SwichControlShoot", fist layout, shown once a gun is owned
    kZoneMove = 3,       ///< joystick driving "Horizontal" and "Vertical"
    kZoneJump = 4,       ///< "Jump"
    kZonePunch = 5,      ///< "punch", fist layout
    kZoneKick = 6,       ///< "kick", fist layout
    kZoneRun = 7,        ///< "Run"
    kZoneToFist = 8,     ///< "SwichControlFight", gun layout
    kZoneLook = 9,       ///< joystick driving "Mouse X" and "Mouse Y"
};

/// Lays out the gameplay's on-screen controls on `controller`, in zone order, in the fist
/// layout with the switch-to-gun button hidden until the player owns a gun.
void addGameplayTouchZones(platform::TouchController& controller);

}  // namespace scenes
