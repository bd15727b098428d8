#pragma once

#include <cstdint>

#include "game/player/guns/GunSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "scenes/city/CityPlan.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/Pedestrians.h"
#include "scenes/traffic/PeopleMix.h"

namespace platform {
class World;
}

namespace game {
class AIContoller;
}

namespace scenes {

/// The gameplay scene's people tuning: `people.json` of the world's asset folder, else the
/// one beside the city's table.
PeopleMix gameplayPeopleMix(platform::World& world);

/// An acting pedestrian or officer of `role` at the origin, its look drawn from `seed`: the
/// role's body with an agent, the motor, a voice for its death, `AICharacterControl` tuned
/// by `mix`, and for armed roles a gun controller firing `effects`' bullets.
platform::GameObject& buildPerson(platform::World& world, PedestrianRole role, std::uint32_t seed,
                                  const PeopleMix& mix, const game::GunEffects& effects);

/// `person` made to act as `buildPerson` makes it, by its role and gender.
platform::GameObject& fitPerson(platform::World& world, const PedestrianBody& person,
                                const PeopleMix& mix, const game::GunEffects& effects);

/// The traffic's pedestrian template: each copy's role drawn from the mix's shares.
platform::Prefab trafficPersonPrefab(const PeopleMix& mix, const game::GunEffects& effects);

/// The people the scene places under `aiControl` (woken with it by the set-up): acting
/// pedestrians on the pavements nearest the start, static police groups with their
/// activator zones at the mission targets after the first, and simple walkers in the park.
/// Placed pedestrians and officers count in `registry`, whose spawn limit the mix sets; the
/// registry also hands the drivers the player throws out of their cars to the people.
void placePeople(platform::GameObject& aiControl, const CityPlan& plan, const PeopleMix& mix,
                 const game::GunEffects& effects, game::AIContoller& registry);

/// What a player character carries for the people: the guide arrow and delivery bag with
/// their `ArrowManager`, the nearby-character alarm centred on it, and a navigation obstacle
/// the crowd steers around.
void fitPlayerForPeople(platform::World& world, const CharacterBody& body, float alarmRadius);

}  // namespace scenes
