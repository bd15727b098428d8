#pragma once

#include "platform/kits/traffic/TrafficRegistry.h"

namespace game {

/// The traffic kit's registry on the game side: the limits and counts of
/// `AIContoller::manager` (read afresh on every call, so a manager that wakes later, or a new
/// scene's, is picked up), its player reference, and pedestrians counted as live only while
/// their hit points are above 0 (a death has already lowered the count).
class TrafficRegistryBridge final : public platform::TrafficRegistry {
  public:
    std::optional<platform::TrafficCounts> counts() const override;
    void changeVehicles(int delta) override;
    void changeHumans(int delta) override;
    platform::Transform* player() const override;
    bool humanCountsAsLive(const platform::GameObject& human) const override;
};

}  // namespace game
