#pragma once

#include <string>

#include "game/ads/HuaweiManager.h"
#include "game/ads/HuaweiManagerSetup.h"
#include "platform/core/World.h"

namespace testing_support {

/// An advert manager in `world` whose rewarded videos a test ends as the host would.
class AdvertManagerFixture {
  public:
    explicit AdvertManagerFixture(platform::World& world) : world_(world) {
        game::HuaweiManager::videoCallback = nullptr;
        game::HuaweiManager::videoCallbackFailed = nullptr;
        game::addHuaweiManager(world);
    }
    ~AdvertManagerFixture() {
        game::HuaweiManager::videoCallback = nullptr;
        game::HuaweiManager::videoCallbackFailed = nullptr;
    }

    /// The host reports the pending rewarded video as watched to the end.
    void watchToTheEnd() { report("1"); }
    /// The host reports it closed early.
    void closeEarly() { report("0"); }

  private:
    void report(const std::string& result) {
        world_.SendMessage(game::HuaweiManager::kObjectName, "SuccessReward", &result);
    }

    platform::World& world_;
};

}  // namespace testing_support
