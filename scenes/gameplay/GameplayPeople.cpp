/*
 * Fills the gameplay scene with people. A person is made in two steps, a body built for a role and
 * then fitted with the agent, motor, character control and gun wiring that make it act; scene
 * placement, the traffic's template and thrown-out drivers share the second step, while park
 * walkers get a simpler controller of their own. Placement puts pedestrians near the start, then
 * police groups with trigger zones, then the walkers. The registry carries the shared head count
 * and limit, and keeps a callback through which a seated driver is later replaced by an acting
 * person.
 */
#include "scenes/gameplay/GameplayPeople.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/npc/AICharacterControl.h"
#include "game/npc/ArrowManager.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/NavmeshController.h"
#include "game/npc/NearObjectController.h"
#include "game/state/AIContoller.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/World.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/prefabs/Pickups.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vector3;
using Role = game::AICharacterControl::CharacterAction;

constexpr float kAgentRadius = 0.35f;           // m, for steering round each other
constexpr float kAgentHeight = 1.8f;            // m
constexpr float kAgentTurnRate = 360.0f;        // degrees/s
constexpr float kGroupSpacing = 2.5f;           // m between officers of a static group
constexpr float kPlayerObstacleRadius = 0.45f;  // m, room the crowd leaves the player
// A man groans or gasps his last, a woman cries out or gasps.
constexpr const char* kMensDeathSounds[] = {"death_groan.wav", "death_gasp.wav"};
// Both lists must hold the same number of files, because deathSounds picks between them with a
// conditional expression that needs two arrays of one type.
constexpr const char* kWomensDeathSounds[] = {"death_cry.wav", "death_gasp.wav"};

// Armed roles have distances of their own; fighters and runners fall through to the melee
// distance, as would a role added later without a case here.
float stoppingDistanceFor(PedestrianRole role, const PeopleMix& mix) {
    switch (role) {
        case PedestrianRole::Shooter:
            return mix.shooterStoppingDistance;
        case PedestrianRole::PoliceMan:
        case PedestrianRole::PoliceManStatic:
            return mix.policeStoppingDistance;
        default:
            return mix.meleeStoppingDistance;
    }
}

std::vector<std::shared_ptr<const platform::AudioClip>> deathSounds(platform::World& world,
                                                                    Gender gender) {
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    // With no audio system in the world the list stays empty, and the person is still built.
    if (auto* audio = world.services().find<platform::AudioSystem>()) {
        for (const char* file : gender == Gender::woman ? kWomensDeathSounds : kMensDeathSounds) {
            clips.push_back(audio->clip(file));
        }
    }
    return clips;
}

// A role by the mix's shares; drivers are never officers on duty.
PedestrianRole drawRole(platform::World& world, const PeopleMix& mix, bool withPolice = true) {
    // Shares and roles are matched by index, so a new role needs an entry at the same place in
    // both arrays. Leaving police out sets their share to zero, which spreads the draw over the
    // other three in proportion.
    const float shares[] = {mix.fighterShare, mix.runnerShare, mix.shooterShare,
                            withPolice ? mix.policeShare : 0.0f};
    const PedestrianRole roles[] = {PedestrianRole::Fighter, PedestrianRole::Runner,
                                    PedestrianRole::Shooter, PedestrianRole::PoliceMan};
    float total = 0.0f;
    for (const float share : shares) {
        total += share;
    }
    // With no shares at all there is nothing to draw from, so everyone becomes a runner.
    if (total <= 0.0f) {
        return PedestrianRole::Runner;
    }
    // The shares need not add up to one, since the draw runs over their sum. With shares 0.5, 0.3,
    // 0.1 and 0.1, a pick of 0.85 drops to 0.35 after the fighters and to about 0.05 after the
    // runners, which is below 0.1 and gives a shooter.
    float pick = world.random().Range(0.0f, total);
    for (std::size_t i = 0; i < std::size(shares); ++i) {
        if (pick < shares[i]) {
            return roles[i];
        }
        pick -= shares[i];
    }
    // Reached when the pick equals the total, or when rounding in the subtractions leaves a
    // remainder just past the last share.
    return PedestrianRole::Fighter;
}

// A crowd on the player's own pavement, a few steps apart ahead of and behind the start
// (someone to meet at once), then the pavement spawn points nearest the start.
std::vector<Vector3> placesNearStart(const CityPlan& plan, int count) {
    const SpawnPoint& start = plan.spawns.player;
    const Vector3 ahead = platform::Euler(0.0f, start.yaw, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
    // The heading turned a quarter in the ground plane: at yaw 0 ahead is (0, 0, 1) and aside is
    // (1, 0, 0).
    const Vector3 aside(ahead.z, 0.0f, -ahead.x);
    std::vector<Vector3> places;
    for (const float distance : {8.0f, 15.0f, -7.0f, 21.0f, -13.0f, 27.0f, -19.0f, 33.0f}) {
        // Each distance gives at most one place: the straight line first, then 1.5 m to either
        // side if that spot is not walkable. The break leaves just this inner loop; once the count
        // is reached, the remaining distances add nothing.
        for (const float side : {0.0f, 1.5f, -1.5f}) {
            const Vector3 spot = start.position + ahead * distance + aside * side;
            if (static_cast<int>(places.size()) < count && onWalkableSurface(plan, spot)) {
                places.push_back(spot);
                break;
            }
        }
    }
    // Sorted as a copy, because the plan is read-only here and its own order must stay as it is.
    std::vector<Vector3> points = plan.spawns.pedestrians;
    std::sort(points.begin(), points.end(), [&](const Vector3& a, const Vector3& b) {
        return glm::distance(a, start.position) < glm::distance(b, start.position);
    });
    // Fills what the eight distances left open. If the plan has too few points the result is
    // shorter than the count, so callers go by the list's size.
    for (const Vector3& point : points) {
        if (static_cast<int>(places.size()) >= count) {
            break;
        }
        places.push_back(point);
    }
    return places;
}

// The parent is set before the pose, so that the position and yaw given here are the final world
// ones whatever the parent's own transform is.
GameObject& place(GameObject& object, GameObject& parent, const Vector3& at, float yaw) {
    object.transform().SetParent(&parent.transform(), false);
    object.transform().setPosition(at);
    object.transform().setRotation(platform::Euler(0.0f, yaw, 0.0f));
    return object;
}

// A group of standing officers round `centre`, and the zone that alerts them.
void placePoliceGroup(GameObject& parent, const Vector3& centre, int index, const PeopleMix& mix,
                      const game::GunEffects& effects, game::AIContoller& registry) {
    platform::World& world = parent.world();
    GameObject& zoneObject =
        world.CreateGameObject("PoliceZone" + std::to_string(index), &parent.transform());
    zoneObject.transform().setPosition(centre);
    zoneObject.setLayer(platform::kIgnoreRaycastLayer);
    // The box is 4 m high and raised by 2 m, so its floor lies at the height of the group's
    // centre.
    zoneObject
        .AddComponent<platform::BoxCollider>(
            Vector3(mix.activatorZoneSize, 4.0f, mix.activatorZoneSize), Vector3(0.0f, 2.0f, 0.0f))
        .setIsTrigger(true);
    auto& zone = zoneObject.AddComponent<game::EnemyActivater>();
    for (int k = 0; k < mix.officersPerGroup; ++k) {
        // Centres the row on the group: three officers stand at -2.5, 0 and 2.5 m, two at -1.25
        // and 1.25 m.
        const float across =
            (static_cast<float>(k) - 0.5f * (mix.officersPerGroup - 1)) * kGroupSpacing;
        // Sixteen seeds are set aside for each group, so looks differ between groups as long as a
        // group has no more than sixteen officers. Officer 2 of group 1 gets 9018.
        const auto seed = static_cast<std::uint32_t>(9000 + index * 16 + k);
        GameObject& officer =
            buildPerson(world, PedestrianRole::PoliceManStatic, seed, mix, effects);
        // The row stands 1.5 m along z from the centre and is turned by 180 degrees, so the
        // officers look back across it.
        place(officer, parent, centre + Vector3(across, 0.0f, 1.5f), 180.0f);
        zone.nearObjController.emplace_back(officer.GetComponent<game::AICharacterControl>());
        registry.currentHumans += 1;
    }
}

// The driver of a car the player took steps out as one of the people, wearing what it wore
// at the wheel, and reacts by its role.
bool takeOnDriver(GameObject& seated, platform::Transform& parent, const PeopleMix& mix,
                  const game::GunEffects& effects, game::AIContoller& registry) {
    platform::World& world = seated.world();
    const PedestrianRole role = drawRole(world, mix, false);
    const auto seed = world.random().Range(0, 1 << 20);
    const auto* worn = seated.GetComponent<WornLook>();
    // The look is copied, as the seated figure that owns it is destroyed below. A driver without a
    // recorded look gets one from the random seed.
    CharacterLook look = worn ? worn->look : pedestrianLook(static_cast<std::uint32_t>(seed));
    const platform::Prefab onFoot("Driver", [&](platform::World& w) -> GameObject& {
        return fitPerson(w, buildPedestrianBody(w, role, look, static_cast<std::uint32_t>(seed)),
                         mix, effects);
    });
    // The template captures this function's locals by reference, which works because it is
    // instantiated here at once and not kept.
    GameObject* person = world.Instantiate(onFoot, &parent);
    // On failure the seated figure is left untouched and no head is counted.
    if (!person) {
        return false;
    }
    // Upright on the street, facing as it stood at the door.
    const Vector3 facing = seated.transform().rotation() * Vector3(0.0f, 0.0f, 1.0f);
    // Taking the yaw from the forward direction drops the tilt of a car on a slope or on its side.
    // A facing of (1, 0, 0) gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
    person->transform().setPosition(seated.transform().position());
    person->transform().setRotation(platform::Euler(0.0f, yaw, 0.0f));
    person->GetComponent<game::AICharacterControl>()->ThrownOutOfVehicle();
    // In the traffic's care it goes when the player has left it far behind, as the
    // traffic's own pedestrians do, so taken cars do not fill the city's limit for good.
    if (auto* traffic = world.FindObjectOfType<platform::TrafficSpawner>()) {
        traffic->adoptHuman(*person);
    } else {
        registry.currentHumans += 1;
    }
    // The seated figure goes last, since its position and rotation are read above.
    world.Destroy(seated);
    return true;
}

void placeParkWalkers(GameObject& parent, const CityPlan& plan, const PeopleMix& mix) {
    platform::World& world = parent.world();
    if (plan.paths.empty()) {
        return;
    }
    for (int k = 0; k < mix.parkWalkers; ++k) {
        // Walkers are dealt out to the paths in turn and start over at the first when there are
        // more walkers than paths. The early return for an empty list also keeps this remainder
        // from dividing by zero.
        const CityRect& path = plan.paths[static_cast<std::size_t>(k) % plan.paths.size()];
        // Spread along each path, so walkers sharing one start apart.
        const float along = 0.2f + 0.6f * static_cast<float>((k * 37) % 100) / 100.0f;
        // The same fraction is used on both axes, so starts lie on the path's diagonal, between
        // 0.2 and just under 0.8 of its length. Walker 1 starts at 0.2 + 0.6 * 0.37 = 0.422,
        // walker 3 at 0.266.
        const Vector3 at(path.minX + path.width() * along, plan.config.kerbHeight,
                         path.minZ + path.depth() * along);
        const auto seed = static_cast<std::uint32_t>(9500 + k);
        CharacterLook look = pedestrianLook(seed, genderFor(seed, mix.womanShare));
        look.name = "ParkWalker";
        const CharacterBody body = buildCharacterBody(world, look, BodyKind::walker);
        body.rigidbody->setIsKinematic(true);  // the agent walks it
        auto& agent = body.root->AddComponent<platform::NavMeshAgent>();
        agent.speed = mix.walkerSpeed;
        agent.radius = kAgentRadius;
        agent.height = kAgentHeight;
        agent.angularSpeed = kAgentTurnRate;
        agent.areaMask = 1;
        body.root->AddComponent<game::NavmeshController>();
        place(*body.root, parent, at, static_cast<float>(k * 67 % 360));
    }
}

}  // namespace

PeopleMix gameplayPeopleMix(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    return loadPeopleMix(assets ? assets->file("people.json")
                                : cityConfigFile().parent_path() / "people.json");
}

// Returns the person unparented; the caller places it or hands it to the traffic. Look and gender
// come from the same seed, while the role is the caller's choice.
GameObject& buildPerson(platform::World& world, PedestrianRole role, std::uint32_t seed,
                        const PeopleMix& mix, const game::GunEffects& effects) {
    return fitPerson(world, buildPedestrianBody(world, role, seed, genderFor(seed, mix.womanShare)),
                     mix, effects);
}

GameObject& fitPerson(platform::World& world, const PedestrianBody& person, const PeopleMix& mix,
                      const game::GunEffects& effects) {
    const PedestrianRole role = person.role;
    GameObject& root = *person.body.root;
    // Keeps the clothes with the figure, in the same component takeOnDriver reads from a seated
    // driver.
    root.AddComponent<WornLook>(person.look);
    root.AddComponent<platform::AudioSource>().playOnAwake = false;
    auto& agent = root.AddComponent<platform::NavMeshAgent>();
    agent.speed = mix.walkSpeed;
    agent.stoppingDistance = stoppingDistanceFor(role, mix);
    agent.radius = kAgentRadius;
    agent.height = kAgentHeight;
    agent.angularSpeed = kAgentTurnRate;
    root.AddComponent<platform::ThirdPersonCharacter>();

    auto& control = root.AddComponent<game::AICharacterControl>();
    // A plain numeric cast, so PedestrianRole and CharacterAction must list their roles with the
    // same values. Reordering one enum alone would give people the wrong behaviour without a
    // compile error.
    control.charaterAction = static_cast<Role>(role);
    control.isWoman = person.look.gender == Gender::woman;
    control.playerRoot = &person.body.ragdollRoot->transform();
    control.deathSoundClips = deathSounds(world, person.look.gender);
    control.fightrangeDistance = mix.fightRange;
    control.giveUpDistance = mix.chaseGiveUpDistance;
    control.moneyBag = moneyBagPrefab();
    control.blood = effects.blood;
    // Bodies without a gun model skip this, so their weapon fields keep the defaults. The model
    // starts hidden even for armed roles.
    if (person.gun.model) {
        const game::CharacterGun gun =
            game::installCharacterGun(root, person.gun.muzzle.get(), effects);
        control.weapon = gun.controller;
        control.WeaponObj = person.gun.model;
        person.gun.model->SetActive(false);
    }
    return root;
}

// The mix and effects are copied into the template, because it outlives this call. Its counter
// goes up with each copy, so the first person gets seed 7001 and the next 7002.
platform::Prefab trafficPersonPrefab(const PeopleMix& mix, const game::GunEffects& effects) {
    return platform::Prefab(
        "Pedestrian",
        [mix, effects,
         counter = std::uint32_t{7000}](platform::World& world) mutable -> GameObject& {
            return buildPerson(world, drawRole(world, mix), ++counter, mix, effects);
        });
}

void placePeople(GameObject& aiControl, const CityPlan& plan, const PeopleMix& mix,
                 const game::GunEffects& effects, game::AIContoller& registry) {
    platform::World& world = aiControl.world();
    registry.maxHumans = mix.maxPedestrians;
    // Looks and headings follow the city's seed, whereas roles come from the world's random
    // stream, so the same city can give the same faces other roles.
    std::uint32_t seed = plan.config.seed;
    for (const Vector3& point : placesNearStart(plan, mix.placedNearStart)) {
        ++seed;
        GameObject& person = buildPerson(world, drawRole(world, mix), seed, mix, effects);
        place(person, aiControl, point, static_cast<float>(seed % 360));
        registry.currentHumans += 1;
    }
    const auto& targets = plan.spawns.missionTargets;
    for (int group = 0; group < mix.policeGroups; ++group) {
        // Groups start at the second target; the first is where the story's FirstTarget snap looks
        // for its crossing. With three targets at most two groups are placed, whatever the mix
        // asks for.
        const auto at = static_cast<std::size_t>(group + 1);
        if (at >= targets.size()) {
            break;
        }
        placePoliceGroup(aiControl, targets[at], group, mix, effects, registry);
    }
    placeParkWalkers(aiControl, plan, mix);
    // Called long after this function has returned, so the tuning is copied and both objects are
    // held as references that can be tested. If either is gone the answer is false and the driver
    // is not taken on. The capture named traffic holds the registry, not the traffic spawner.
    registry.driverThrownOut =
        [mix, effects, parent = platform::Ref<GameObject>(aiControl),
         traffic = platform::Ref<game::AIContoller>(registry)](GameObject& seated) {
            return parent && traffic &&
                   takeOnDriver(seated, parent->transform(), mix, effects, *traffic);
        };
}

void fitPlayerForPeople(platform::World& world, const CharacterBody& body, float alarmRadius) {
    GameObject& root = *body.root;
    auto& guide = root.AddComponent<game::ArrowManager>();
    guide.arrow = buildGuideArrow(world, root.transform());
    // The bag hangs from the spine bone and so moves with the body's animation, while the arrow
    // belongs to the root. The body must have both.
    guide.bag = buildDeliveryBag(world, *body.bones.spine);
    auto& alarm = root.AddComponent<game::NearObjectController>();
    alarm.areaCenterPoint = &root.transform();
    alarm.radius = alarmRadius;
    auto& obstacle = root.AddComponent<platform::NavMeshObstacle>();
    obstacle.shape = platform::NavMeshObstacle::Shape::Capsule;
    obstacle.radius = kPlayerObstacleRadius;
    obstacle.height = kAgentHeight;
    // Half the height, 0.9 m, lifts the capsule so that it stands on the root's origin instead of
    // being sunk halfway into the ground.
    obstacle.center = Vector3(0.0f, 0.5f * kAgentHeight, 0.0f);
}

}  // namespace scenes
