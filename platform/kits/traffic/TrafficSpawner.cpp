/*
 * Runs timed passes that keep a population of vehicles and pedestrians in a ring around the
 * player. `Update` waits for the interval, then `Pass` reads the player's position from the
 * registry, removes what is gone or too far, and spawns replacements. The registry holds the
 * limits and counts, while `vehicles_` and `humans_` hold what this spawner tracks, so each entry
 * added or dropped has to be matched by the right count change. `Start` must run before the first
 * pass, because it finds physics, filters the prefab lists and collects the nodes.
 */
#include "platform/kits/traffic/TrafficSpawner.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/traffic/TrafficCleanup.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Height is ignored, so a point on a bridge 20 m above the player is at distance 0.
float groundDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// `from` must not be empty; the callers test that first. An item listed twice is picked twice as
// often.
template <class T>
T& pick(World& world, std::vector<T>& from) {
    return from[static_cast<std::size_t>(world.random().Range(0, static_cast<int>(from.size())))];
}

}  // namespace

// Empty entries are dropped here so that `pick` can draw from the lists without testing each
// prefab.
std::vector<Prefab> TrafficSpawner::usable(const std::vector<Prefab>& prefabs, const char* kind) {
    std::vector<Prefab> kept;
    for (const Prefab& prefab : prefabs) {
        if (prefab) {
            kept.push_back(prefab);
        } else {
            Log::Warning(std::string("TrafficSpawner: an empty ") + kind +
                         " prefab in the list is skipped");
        }
    }
    return kept;
}

void TrafficSpawner::Start() {
    physics_ = world().services().find<PhysicsWorld>();
    // Filtering comes before the emptiness checks below, so a list holding only empty prefabs is
    // reported as well.
    vehiclePrefabs = usable(vehiclePrefabs, "vehicle");
    humanPrefabs = usable(humanPrefabs, "pedestrian");
    if (nodes.empty()) {
        for (PathNode* node : world().FindObjectsOfType<PathNode>()) {
            nodes.emplace_back(node);
        }
    }
    if (!registry) {
        Log::Error("TrafficSpawner: no traffic registry, nothing will be spawned");
    }
    if (vehiclePrefabs.empty() || nodes.empty()) {
        Log::Warning("TrafficSpawner: no vehicle prefabs or path nodes, no vehicles will spawn");
    }
    if (humanPrefabs.empty() || pavementPoints.empty()) {
        Log::Warning(
            "TrafficSpawner: no pedestrian prefabs or pavement points, no pedestrians will spawn");
    }
    // The gap matters because the ring test uses the node, not the lane. With two 3.5 m lanes, a
    // node 150 m away can put a vehicle 5.25 m to its side, slightly outside the ring.
    if (spawnMinDistance > spawnMaxDistance || removeDistance <= spawnMaxDistance) {
        Log::Warning(
            "TrafficSpawner: distances should grow from spawnMinDistance to "
            "spawnMaxDistance to removeDistance, or things are removed as they spawn");
    }
}

void TrafficSpawner::Update() {
    if (time().time < nextPass_) {
        return;
    }
    // Counted from now rather than from the missed time, so a long frame leads to one pass, not a
    // burst of them.
    nextPass_ = time().time + spawnInterval;
    Pass();
}

// The text itself is the key: a message containing a prefab name is logged once for each such
// name.
void TrafficSpawner::warnOnce(const std::string& text) {
    if (warned_.insert(text).second) {
        Log::Warning(text);
    }
}

void TrafficSpawner::Pass() {
    if (!registry) {
        return;
    }
    // The registry may come and go with its scene object; wait for it quietly after one line.
    if (!registry->counts()) {
        warnOnce("TrafficSpawner: the traffic registry is not there yet, waiting");
        return;
    }
    const Transform* player = registry->player();
    if (!player) {
        warnOnce("TrafficSpawner: no player reference to spawn around, waiting");
        return;
    }
    const Vector3 centre = player->position();
    // Removal goes first so that the places it frees can be filled in the same pass.
    removeFar(centre);
    spawnVehicles(centre);
    spawnHumans(centre);
}

void TrafficSpawner::removeFar(const Vector3& centre) {
    // Vehicles: this spawner is the only one counting them, so every loss lowers the count.
    for (auto it = vehicles_.begin(); it != vehicles_.end();) {
        GameObject* vehicle = it->get();
        bool gone = !vehicle || vehicle->isBeingDestroyed();
        // A vehicle with its own clean-up skips the distance test, but stays listed: once that
        // component destroys it, a later pass finds it gone and lowers the count.
        if (!gone && !vehicle->GetComponent<TrafficCleanup>()) {
            const auto* traffic = vehicle->GetComponent<TrafficVehicle>();
            const bool driven = traffic && traffic->vehicleStatus == VehicleStatus::Player;
            if (!driven &&
                groundDistance(vehicle->transform().position(), centre) > removeDistance) {
                world().Destroy(*vehicle);
                // Dropping the entry at once keeps the next pass from counting the same loss
                // again.
                gone = true;
            }
        }
        if (gone) {
            registry->changeVehicles(-1);
            it = vehicles_.erase(it);
        } else {
            ++it;
        }
    }
    // Pedestrians: a death lowers the count where it happens, so only a removal of a living
    // pedestrian lowers it here.
    for (auto it = humans_.begin(); it != humans_.end();) {
        GameObject* human = it->get();
        if (!human || human->isBeingDestroyed()) {
            it = humans_.erase(it);
            continue;
        }
        if (groundDistance(human->transform().position(), centre) > removeDistance) {
            // Asked before `Destroy`, while the pedestrian can still be examined.
            if (registry->humanCountsAsLive(*human)) {
                registry->changeHumans(-1);
            }
            world().Destroy(*human);
            it = humans_.erase(it);
            continue;
        }
        ++it;
    }
}

bool TrafficSpawner::inRing(const Vector3& point, const Vector3& centre) const {
    const float d = groundDistance(point, centre);
    return d >= spawnMinDistance && d <= spawnMaxDistance;
}

bool TrafficSpawner::roomFor(const Vector3& point) const {
    // Without physics nothing can be tested, so every point counts as free.
    if (!physics_) {
        return true;
    }
    const Vector3 middle = point + Vector3(0.0f, 1.0f, 0.0f);
    for (Collider* collider : physics_->OverlapSphere(middle, clearRadius, kAllLayers,
                                                      QueryTriggerInteraction::Ignore)) {
        // Static scenery (the road itself, kerbs) does not take the room; anything that moves does.
        if (collider->attachedRigidbody()) {
            return false;
        }
    }
    return true;
}

void TrafficSpawner::spawnVehicles(const Vector3& centre) {
    if (vehiclePrefabs.empty()) {
        return;
    }
    std::vector<PathNode*> candidates;
    for (const Ref<PathNode>& ref : nodes) {
        PathNode* node = ref.get();
        if (node && node->isActiveAndEnabled() && inRing(node->transform().position(), centre)) {
            candidates.push_back(node);
        }
    }
    // Only a success raises `made`, but each try uses up a node. With two spawns allowed and the
    // first node blocked, a third is tried; the loop still ends, and no node is used twice in a
    // pass.
    for (int made = 0; made < spawnsPerPass && !candidates.empty();) {
        // Read again on each turn, since the spawn before it has changed the count.
        const auto counts = registry->counts();
        if (!counts || counts->currentVehicles >= counts->maxVehicles) {
            return;
        }
        const std::size_t index = static_cast<std::size_t>(
            world().random().Range(0, static_cast<int>(candidates.size())));
        PathNode& from = *candidates[index];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        std::vector<PathNode*> ways = from.neighbours();
        if (ways.empty()) {
            continue;
        }
        if (spawnVehicleAt(from, *pick(world(), ways))) {
            ++made;
        }
    }
}

bool TrafficSpawner::spawnVehicleAt(PathNode& from, PathNode& to) {
    const Prefab& prefab = pick(world(), vehiclePrefabs);
    const TrafficLane lane =
        world().random().value() < 0.5f ? TrafficLane::Left : TrafficLane::Right;
    // Must agree with `TrafficVehicle::laneIndex`, so that the spot tested for room is the one
    // `PlaceOnRoute` uses. With three lanes, Left gives 0 and Right gives 2; a lane count of 0
    // gives 0 for both.
    const int laneIndex = lane == TrafficLane::Left ? 0 : std::max(from.lanes, 1) - 1;
    const Vector3 start = from.laneStart(to, laneIndex);
    if (!roomFor(start)) {
        return false;
    }
    GameObject* vehicle = world().Instantiate(prefab, start, kIdentity);
    if (!vehicle) {
        return false;
    }
    auto* traffic = vehicle->GetComponent<TrafficVehicle>();
    if (!traffic) {
        warnOnce("TrafficSpawner: vehicle prefab " + prefab.name() +
                 " has no TrafficVehicle on its root, so it is not spawned");
        world().Destroy(*vehicle);
        return false;
    }
    traffic->vehicleStatus = VehicleStatus::AI;
    // Set before `PlaceOnRoute`, which reads the lane to find the starting point and also sets the
    // rotation.
    traffic->lane = lane;
    traffic->player = registry->player();
    traffic->PlaceOnRoute(from, to);
    vehicles_.emplace_back(vehicle);
    // Counted only after every check has passed, so the early returns have no count to undo.
    registry->changeVehicles(1);
    return true;
}

// Adopt a pedestrian only once, as duplicates are not looked for. The limit is not tested either:
// the count may rise above `maxHumans`, and spawning then waits until it falls below.
void TrafficSpawner::adoptHuman(GameObject& human) {
    if (!registry) {
        warnOnce("TrafficSpawner: no traffic registry; an adopted pedestrian is not counted");
        return;
    }
    humans_.emplace_back(&human);
    registry->changeHumans(1);
}

void TrafficSpawner::spawnHumans(const Vector3& centre) {
    if (humanPrefabs.empty()) {
        return;
    }
    // These pointers lead into `pavementPoints`, which must not change while the loop runs.
    std::vector<const Vector3*> candidates;
    for (const Vector3& point : pavementPoints) {
        if (inRing(point, centre)) {
            candidates.push_back(&point);
        }
    }
    // Here a failed spawn uses up one of the pass's tries, unlike with vehicles.
    for (int made = 0; made < spawnsPerPass && !candidates.empty(); ++made) {
        const auto counts = registry->counts();
        if (!counts || counts->currentHumans >= counts->maxHumans) {
            return;
        }
        const std::size_t index = static_cast<std::size_t>(
            world().random().Range(0, static_cast<int>(candidates.size())));
        const Vector3 point = *candidates[index];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        const float yaw = world().random().Range(0.0f, 360.0f);
        GameObject* human =
            world().Instantiate(pick(world(), humanPrefabs), point, Euler(0, yaw, 0));
        if (!human) {
            continue;
        }
        humans_.emplace_back(human);
        registry->changeHumans(1);
    }
}

}  // namespace platform
