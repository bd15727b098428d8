/*
 * Builds pedestrian and police bodies from a role and a seed. The seeded overload picks a look and
 * hands it to the one that takes a look, which builds the body and arms it if the role calls for
 * it. The same seed drives both look and gun, so a role, seed and gender settle both choices. The
 * prefab feeds the seeded overload from a running counter.
 */
#include "scenes/prefabs/Pedestrians.h"

#include <memory>

#include "platform/core/World.h"
#include "scenes/prefabs/FigurePose.h"

namespace scenes {
namespace {

const char* roleName(PedestrianRole role) {
    switch (role) {
        case PedestrianRole::Fighter:
            return "Fighter";
        case PedestrianRole::Runner:
            return "Runner";
        case PedestrianRole::Shooter:
            return "Shooter";
        case PedestrianRole::PoliceManStatic:
            return "PoliceManStatic";
        case PedestrianRole::PoliceMan:
            return "PoliceMan";
        case PedestrianRole::Other:
            break;
    }
    return "Other";
}

}  // namespace

bool isPoliceRole(PedestrianRole role) {
    return role == PedestrianRole::PoliceMan || role == PedestrianRole::PoliceManStatic;
}

bool isArmedRole(PedestrianRole role) {
    return role == PedestrianRole::Shooter || isPoliceRole(role);
}

PedestrianBody buildPedestrianBody(platform::World& world, PedestrianRole role, std::uint32_t seed,
                                   Gender gender) {
    const bool police = isPoliceRole(role);
    return buildPedestrianBody(
        world, role, police ? policeLook(seed, gender) : pedestrianLook(seed, gender), seed);
}

PedestrianBody buildPedestrianBody(platform::World& world, PedestrianRole role, CharacterLook look,
                                   std::uint32_t seed) {
    const bool police = isPoliceRole(role);
    // Set before the look is copied and the body built, so both get the role's name.
    look.name = roleName(role);
    PedestrianBody out;
    out.look = look;
    out.role = role;
    out.body = buildCharacterBody(world, look, police ? BodyKind::police : BodyKind::pedestrian);
    // Seed 5 gives police gun 2 but a shooter gun 1; seed 4 gives either gun 0. Unarmed roles keep
    // index −1 and an empty gun.
    if (isArmedRole(role)) {
        // Shooters carry a pistol; officers a pistol, or every third one a rifle.
        out.gunIndex = police && seed % 3 == 2 ? 2 : (seed % 2 == 0 ? 0 : 1);
        out.gun = buildGunModel(world, out.gunIndex, out.body.gunSocket.get());
        out.body.pose->twoHandedGun = !out.gun.isPistol;
    }
    return out;
}

platform::Prefab pedestrianBodyPrefab(PedestrianRole role, std::uint32_t seed) {
    // Held by shared pointer, so copies of the prefab go on with one count: from seed 7, instances
    // get 7, 8, 9.
    auto counter = std::make_shared<std::uint32_t>(seed);
    return platform::Prefab(roleName(role),
                            [role, counter](platform::World& world) -> platform::GameObject& {
                                return *buildPedestrianBody(world, role, (*counter)++).body.root;
                            });
}

}  // namespace scenes
