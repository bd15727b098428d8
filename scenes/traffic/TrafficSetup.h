#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/traffic/PathNode.h"
#include "platform/kits/traffic/TrafficRegistry.h"
#include "platform/kits/traffic/TrafficSpawner.h"
#include "scenes/city/RoadNetwork.h"
#include "scenes/traffic/TrafficTuning.h"

namespace platform {
class World;
}

namespace scenes {

/// What the traffic is made of.
struct TrafficSetup {
    std::vector<platform::Prefab> vehicles;         ///< vehicle templates (each with an AIVehicle)
    std::vector<platform::Prefab> pedestrians;      ///< pedestrian templates
    std::vector<platform::Vector3> pavementPoints;  ///< where pedestrians appear (network's space)
    /// The space the network and the pavement points are given in (the city root); the
    /// world when null.
    const platform::Transform* space = nullptr;
    /// The object the traffic is created under (e.g. the non-player control object that the
    /// set-up activates); a root object when null.
    platform::Transform* parent = nullptr;
    /// Limits, counts and player; the game's registry (`AIContoller::manager`) when null.
    std::shared_ptr<platform::TrafficRegistry> registry;
    /// The spawner's passes and distances.
    TrafficTuning tuning;
};

/// What `installTraffic` made.
struct TrafficObjects {
    platform::Ref<platform::GameObject> root;              ///< "Traffic"
    platform::Ref<platform::TrafficSpawner> spawner;       ///< on the root
    std::vector<platform::Ref<platform::PathNode>> nodes;  ///< one per road node, same order
};

/// Makes the traffic of a city: a "Traffic" object holding one path node per road node
/// (lanes, lane width, crossing and junction flags, links both ways as the network has
/// them) under "PathNodes", and the spawner with the given templates and pavement points,
/// counting in the registry. Bad links are left out with a log line.
TrafficObjects installTraffic(platform::World& world, const RoadNetwork& network,
                              const TrafficSetup& setup = {});

}  // namespace scenes
