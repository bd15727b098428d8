#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {

/// The objects of one world that carry a character, each listed once, in the order they
/// woke. Scans for nearby characters test these objects' own colliders instead of walking
/// every collider of the city and the characters' limbs.
class CharacterRoster : public platform::Service {
  public:
    /// The world's roster, made on first use.
    static CharacterRoster& of(platform::World& world);
    /// Lists `object` unless it is listed already.
    void add(platform::GameObject& object);
    /// The listed objects not yet destroyed; destroyed ones are dropped here.
    const std::vector<platform::Ref<platform::GameObject>>& objects();

  private:
    std::vector<platform::Ref<platform::GameObject>> objects_;
};

}  // namespace game
