#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/traffic/PathNode.h"
#include "platform/kits/traffic/TrafficRegistry.h"
#include "platform/math/Math.h"

namespace platform {

class PhysicsWorld;
class TrafficVehicle;

/// Keeps traffic around the player: a few times a second it removes the vehicles and
/// pedestrians it spawned that are now far away, then spawns new ones, out of view range
/// (between `spawnMinDistance` and `spawnMaxDistance` from the player), up to the registry's
/// limits. Vehicles start on a lane of a path node, pedestrians on a pavement point; every
/// spawn and removal is counted in the registry. A spawned vehicle that carries a
/// `TrafficCleanup` is left to it; one the player drives is never removed.
class TrafficSpawner : public Behaviour {
  public:
    std::vector<Prefab> vehiclePrefabs;         ///< vehicles to spawn (each with a TrafficVehicle)
    std::vector<Prefab> humanPrefabs;           ///< pedestrians to spawn
    std::vector<Ref<PathNode>> nodes;           ///< lanes to use; empty: every node at start
    std::vector<Vector3> pavementPoints;        ///< where pedestrians may appear
    std::shared_ptr<TrafficRegistry> registry;  ///< limits, counts and the player reference
    float spawnInterval = 0.25f;                ///< seconds between two passes
    int spawnsPerPass = 2;                      ///< most vehicles and most pedestrians per pass
    float spawnMinDistance = 70.0f;             ///< nearest spawn to the player, m
    float spawnMaxDistance = 150.0f;            ///< farthest spawn from the player, m
    float removeDistance = 190.0f;              ///< spawned things beyond this go, m
    float clearRadius = 5.0f;                   ///< a new vehicle needs this much free room, m

    /// Checks the set-up (logging what is missing) and collects the nodes when none are given.
    void Start() override;
    /// Runs a pass every `spawnInterval` seconds.
    void Update() override;
    /// One pass: clean-up, then spawning.
    void Pass();

    /// Takes a pedestrian made elsewhere into the traffic (a driver who got out of a car):
    /// counted now, and removed when far away, as a spawned one is.
    void adoptHuman(GameObject& human);

    /// Vehicles this spawner has alive.
    int spawnedVehicles() const { return static_cast<int>(vehicles_.size()); }
    /// Pedestrians this spawner has alive.
    int spawnedHumans() const { return static_cast<int>(humans_.size()); }

  private:
    void removeFar(const Vector3& centre);
    void spawnVehicles(const Vector3& centre);
    void spawnHumans(const Vector3& centre);
    bool spawnVehicleAt(PathNode& from, PathNode& to);
    bool roomFor(const Vector3& point) const;
    bool inRing(const Vector3& point, const Vector3& centre) const;
    void warnOnce(const std::string& text);
    static std::vector<Prefab> usable(const std::vector<Prefab>& prefabs, const char* kind);

    PhysicsWorld* physics_ = nullptr;
    std::vector<Ref<GameObject>> vehicles_;
    std::vector<Ref<GameObject>> humans_;
    std::set<std::string> warned_;
    double nextPass_ = 0.0;
};

}  // namespace platform
