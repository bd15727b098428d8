#pragma once

#include <filesystem>

#include "platform/anim/AnimatorSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/WorldFixture.h"

namespace prefab_test {

/// A world with physics and the game's animator controllers, as the app installs them.
class PrefabFixture : public testing_support::WorldFixture {
  protected:
    PrefabFixture() {
        platform::PhysicsWorld::install(world);
        platform::installAnimatorSystem(world,
                                        std::filesystem::path(KC_SOURCE_DIR) / "assets/animators");
    }
};

}  // namespace prefab_test
