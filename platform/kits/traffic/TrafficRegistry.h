#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Transform.h"

namespace platform {

class GameObject;

/// Limits and live counts of the traffic around the player.
struct TrafficCounts {
    std::int32_t maxVehicles = 0;      ///< vehicles the spawner may keep alive
    std::int32_t currentVehicles = 0;  ///< vehicles alive now
    std::int32_t maxHumans = 0;        ///< pedestrians the spawner may keep alive
    std::int32_t currentHumans = 0;    ///< pedestrians alive now
};

/// Where the spawner keeps its counts and finds the player: the game fills this from its own
/// registry; `LocalTrafficRegistry` keeps them in the kit.
class TrafficRegistry {
  public:
    virtual ~TrafficRegistry() = default;
    /// Current limits and counts, or nothing while there is no registry to read.
    virtual std::optional<TrafficCounts> counts() const = 0;
    /// Adds `delta` to the live-vehicle count.
    virtual void changeVehicles(int delta) = 0;
    /// Adds `delta` to the live-pedestrian count.
    virtual void changeHumans(int delta) = 0;
    /// The point traffic is spawned around and removed far from, or null.
    virtual Transform* player() const = 0;
    /// Whether removing this pedestrian must lower the count (false when its death already
    /// did).
    virtual bool humanCountsAsLive(const GameObject& human) const = 0;
};

/// A registry kept inside the kit: fixed limits, plain counts, a player transform.
class LocalTrafficRegistry final : public TrafficRegistry {
  public:
    TrafficCounts values;   ///< limits and counts
    Ref<Transform> center;  ///< the player reference

    std::optional<TrafficCounts> counts() const override { return values; }
    void changeVehicles(int delta) override { values.currentVehicles += delta; }
    void changeHumans(int delta) override { values.currentHumans += delta; }
    Transform* player() const override { return center.get(); }
    bool humanCountsAsLive(const GameObject&) const override { return true; }
};

}  // namespace platform
