#pragma once

#include <cstdint>

#include "platform/core/Prefab.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/GunModels.h"

namespace scenes {

/// The pedestrian roles, with the values of the pedestrian behaviour's role list, so a role
/// converts to it directly.
enum class PedestrianRole {
    Fighter = 0,
    Runner = 1,
    Shooter = 2,
    PoliceManStatic = 3,
    PoliceMan = 4,
    Other = 5,
};

/// A pedestrian or police body and the gun it carries (shooters and police only).
struct PedestrianBody {
    CharacterBody body;
    CharacterLook look;  ///< what it wears, named after its role
    PedestrianRole role = PedestrianRole::Other;
    int gunIndex = -1;  ///< the gun model's index, −1 for unarmed roles
    GunModel gun;       ///< in the right hand, hidden until the character draws it
};

/// Whether `role` wears the police uniform.
bool isPoliceRole(PedestrianRole role);
/// Whether `role` carries a gun.
bool isArmedRole(PedestrianRole role);

/// Builds a body for `role`, its look varied by `seed`: civilians in varied clothes, police
/// in uniform, as men or women; shooters carry a pistol, police a pistol or (by seed) a rifle.
PedestrianBody buildPedestrianBody(platform::World& world, PedestrianRole role, std::uint32_t seed,
                                   Gender gender = Gender::man);
/// Builds a body for `role` that wears `look` (its name becomes the role's); `seed` picks the
/// gun of an armed role.
PedestrianBody buildPedestrianBody(platform::World& world, PedestrianRole role, CharacterLook look,
                                   std::uint32_t seed);
/// The body of `role` as a template named after the role; each instance draws a new look
/// from a counter started at `seed`.
platform::Prefab pedestrianBodyPrefab(PedestrianRole role, std::uint32_t seed);

}  // namespace scenes
