/*
 * Turns a road network and a set of templates into live traffic objects. installTraffic creates
 * the root and the node holder, makeNodes fills the holder and links the nodes, and the spawner on
 * the root then receives the nodes, templates, pavement points, tuning and registry. Positions
 * pass through toWorld on the way, because the network and the pavement points share one source
 * space.
 */
#include "scenes/traffic/TrafficSetup.h"

#include <string>

#include "game/vehicles/TrafficRegistryBridge.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace scenes {

namespace {

// A null space means the points are in world coordinates already, so they pass through unchanged.
platform::Vector3 toWorld(const platform::Transform* space, const platform::Vector3& p) {
    return space ? space->TransformPoint(p) : p;
}

std::vector<platform::Ref<platform::PathNode>> makeNodes(platform::World& world,
                                                         platform::Transform& holder,
                                                         const RoadNetwork& network,
                                                         const platform::Transform* space) {
    std::vector<platform::Ref<platform::PathNode>> nodes;
    // Node i of the result always stands for road node i; the linking below and the callers' view
    // of the list rely on that order, so no road node may be skipped here.
    nodes.reserve(network.nodes.size());
    for (std::size_t i = 0; i < network.nodes.size(); ++i) {
        const RoadNode& road = network.nodes[i];
        platform::GameObject& object =
            world.CreateGameObject("PathNode" + std::to_string(i), &holder);
        object.transform().setPosition(toWorld(space, road.position));
        auto& node = object.AddComponent<platform::PathNode>();
        node.lanes = road.lanesPerDirection;
        node.laneWidth = road.laneWidth;
        node.crossing = road.crossing;
        node.junction = road.junction;
        nodes.emplace_back(node);
    }
    // Links follow the network's "next" lists; "previous" is their mirror and adds nothing.
    for (std::size_t i = 0; i < network.nodes.size(); ++i) {
        // Links need their own pass, since node 0 may lead to node 5, which exists only after the
        // first loop has finished.
        for (const int next : network.nodes[i].next) {
            // Accepted are indices from 0 to nodes.size() - 1 other than i itself. With three
            // nodes, node 1 may link to 0 and 2, while -1, 1 and 3 are logged and dropped.
            if (next < 0 || static_cast<std::size_t>(next) >= nodes.size() ||
                static_cast<std::size_t>(next) == i) {
                platform::Log::Warning("installTraffic: road node " + std::to_string(i) +
                                       " links to node " + std::to_string(next) +
                                       ", which is not there; link left out");
                continue;
            }
            nodes[i]->linkTo(*nodes[static_cast<std::size_t>(next)]);
        }
    }
    return nodes;
}

}  // namespace

TrafficObjects installTraffic(platform::World& world, const RoadNetwork& network,
                              const TrafficSetup& setup) {
    // An empty network is only a warning: the root, the holder and the spawner are still made, so
    // the caller gets a filled-in result whose node list is empty.
    if (network.nodes.empty()) {
        platform::Log::Warning(
            "installTraffic: the road network has no nodes, so no vehicles "
            "will drive");
    }
    TrafficObjects made;
    platform::GameObject& root = world.CreateGameObject("Traffic", setup.parent);
    made.root = root;
    platform::GameObject& holder = world.CreateGameObject("PathNodes", &root.transform());
    made.nodes = makeNodes(world, holder.transform(), network, setup.space);

    auto& spawner = root.AddComponent<platform::TrafficSpawner>();
    spawner.vehiclePrefabs = setup.vehicles;
    spawner.humanPrefabs = setup.pedestrians;
    spawner.nodes = made.nodes;
    spawner.pavementPoints.reserve(setup.pavementPoints.size());
    for (const platform::Vector3& p : setup.pavementPoints) {
        spawner.pavementPoints.push_back(toWorld(setup.space, p));
    }
    applyTrafficSpawning(setup.tuning, spawner);
    // Without a registry in the set-up, each call makes a bridge object of its own.
    spawner.registry =
        setup.registry ? setup.registry : std::make_shared<game::TrafficRegistryBridge>();
    made.spawner = spawner;
    return made;
}

}  // namespace scenes
